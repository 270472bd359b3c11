#include "combat/Explode.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/DebrisBatch.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {

void Explode::Main() {
    pieces_ = makePieces();
    for (int x = 0; x < cubesPerAxis; ++x)
        for (int y = 0; y < cubesPerAxis; ++y)
            for (int z = 0; z < cubesPerAxis; ++z)
                CreateCube(
                    Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    // Let go so that a later CreateCube opens a new batch instead of adding to one already due for
    // destruction.
    pieces_ = {};
    gameObject().SetActive(false);
}

DebrisBatch& Explode::makePieces() {
    GameObject& object = engine().CreateObject(kPiecesName);
    object.setLayer(kPieceLayer);
    auto& look = object.addComponent<MeshBatch>();
    look.mesh = MeshKind::Cube;
    if (const auto* own = GetComponent<MeshRenderer>()) look.material = own->material;
    auto& pieces = object.addComponent<DebrisBatch>();
    pieces.pieceSize = transform().localScale() / static_cast<float>(cubesPerAxis);
    engine().Destroy(object, kPieceSeconds);
    return pieces;
}

void Explode::CreateCube(const Vec3& coordinates) {
    DebrisBatch& pieces = pieces_ ? *pieces_ : makePieces();
    const Vec3 origin = transform().position();
    const Vec3 size = transform().localScale();
    const Vec3 pieceSize = size / static_cast<float>(cubesPerAxis);
    const Vec3 at = origin - size / 2 + pieceSize / 2 + scale(coordinates, pieceSize);
    if (engine().random().Range(0, 2) == 0) {
        // A continuous force over one physics step on a piece of unit mass.
        const float step = static_cast<float>(engine().service<PhysicsWorld>().fixedTimeStep());
        pieces.addFlung(at, explosionForceAt(at, force, origin, radius, 0) * step);
    } else if (coordinates.y < 1) {
        pieces.addResting(at);
    } else {
        // Left hanging in the box's shape, the rest would hide the character it freed for as
        // long as the pieces last: they drop to a heap at its feet instead.
        pieces.addFlung(at, {});
    }
}

}  // namespace icetag
