#include "combat/Explode.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {

void Explode::Main() {
    // Hundreds of pieces land at once: they ignore each other, renderers (theirs and the
    // floor's) hear no contacts, and pieces settle on a lighter solver and sleep soon after.
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    if (physics.layersCollide(kPieceLayer, kPieceLayer))
        physics.IgnoreLayerCollision(kPieceLayer, kPieceLayer);
    physics.addNonListenerType<MeshRenderer>();
    physics.setLayerSolverIterations(kPieceLayer, 4);
    physics.setLayerSleepDelay(kPieceLayer, 0.25);
    for (int x = 0; x < cubesPerAxis; ++x)
        for (int y = 0; y < cubesPerAxis; ++y)
            for (int z = 0; z < cubesPerAxis; ++z)
                CreateCube(
                    Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    gameObject().SetActive(false);
}

void Explode::CreateCube(const Vec3& coordinates) {
    const Vec3 origin = transform().position();
    const Vec3 size = transform().localScale();
    const Vec3 pieceSize = size / static_cast<float>(cubesPerAxis);

    GameObject& piece = engine().CreateObject("IcePiece");
    piece.setLayer(kPieceLayer);
    piece.transform().setLocalScale(pieceSize);
    piece.transform().setPosition(origin - size / 2 + pieceSize / 2 +
                                  scale(coordinates, pieceSize));
    auto& renderer = piece.addComponent<MeshRenderer>();
    renderer.mesh = MeshKind::Cube;
    if (const auto* own = GetComponent<MeshRenderer>()) renderer.material = own->material;
    piece.addComponent<BoxCollider>();

    if (engine().random().Range(0, 2) == 0) {
        auto& body = piece.addComponent<Rigidbody>();
        body.AddExplosionForce(force, origin, radius, 0, ForceMode::Force);
    }
    engine().Destroy(piece, kPieceSeconds);
}

}  // namespace icetag
