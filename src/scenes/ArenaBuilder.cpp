#include "scenes/ArenaBuilder.h"

#include <algorithm>
#include <cmath>

#include "match/ArenaNavigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneAtmosphere.h"
#include "player/ArenaPickups.h"
#include "player/Booster.h"
#include "player/PowerUp.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/LightCeiling.h"
#include "scenes/ObstacleBuilder.h"
#include "scenes/SceneKit.h"

namespace icetag {
namespace {

MeshKind solidMesh(SolidPiece::Shape shape) {
    switch (shape) {
        case SolidPiece::Shape::Ramp:
            return MeshKind::Ramp;
        case SolidPiece::Shape::Cylinder:
            return MeshKind::Cylinder;
        // Box leaves the switch and shares the final return, which also covers a value outside the
        // enum.
        case SolidPiece::Shape::Box:
            break;
    }
    return MeshKind::Cube;
}

void buildSolid(Engine& engine, GameObject& parent, const ArenaContent& arena,
                const SolidPiece& piece, size_t i) {
    // The number is the index in the whole solids list, so floors and walls share one count:
    // floor_0, wall_1, floor_2.
    const char* kind = piece.role == SolidPiece::Role::Floor ? "floor_" : "wall_";
    GameObject& o = MakeMesh(engine, kind + std::to_string(i), &parent, solidMesh(piece.shape),
                             arena.paint(piece.paint), piece.at, piece.size, piece.yaw);
    switch (piece.shape) {
        case SolidPiece::Shape::Box:
            AddBox(o);
            break;
        case SolidPiece::Shape::Ramp:
            // The collider mesh fills the same unit cube as the drawn one, so the piece's size and
            // yaw suit both. The mesh is shared by all ramps and must not be changed for one of
            // them.
            o.addComponent<MeshCollider>().setMesh(ArenaGeometry::UnitRamp());
            break;
        case SolidPiece::Shape::Cylinder:
            o.addComponent<MeshCollider>().setMesh(ArenaGeometry::UnitCylinder());
            break;
    }
}

// Ground all round the arena, drawn only: a camera standing behind a near wall looks down
// onto it instead of into the sky under the arena. It meets the walls at the main floor's
// height and stays wholly outside the arena's own pieces, so no pit or floor is covered.
void buildSurroundings(Engine& engine, GameObject& parent, const ArenaContent& arena) {
    const SolidPiece* mainFloor = nullptr;
    float lowX = 0, highX = 0, lowZ = 0, highZ = 0;
    // False until the first piece has set the bounds. Without it the starting zeros would count as
    // a point of the arena and stretch the bounds of one lying wholly to one side of zero.
    bool any = false;
    for (const SolidPiece& piece : arena.solids) {
        // A turned piece is bounded by its half diagonal whatever its yaw.
        const float halfX =
            piece.yaw == 0 ? piece.size.x / 2 : std::hypot(piece.size.x, piece.size.z) / 2;
        // For a turned piece both halves are the same: 6 by 8 gives 5 each way. That can be more
        // than the piece needs, but never less.
        const float halfZ = piece.yaw == 0 ? piece.size.z / 2 : halfX;
        lowX = any ? std::min(lowX, piece.at.x - halfX) : piece.at.x - halfX;
        highX = any ? std::max(highX, piece.at.x + halfX) : piece.at.x + halfX;
        lowZ = any ? std::min(lowZ, piece.at.z - halfZ) : piece.at.z - halfZ;
        highZ = any ? std::max(highZ, piece.at.z + halfZ) : piece.at.z + halfZ;
        any = true;
        // The main floor is the box floor with the largest area, the earlier one on a tie. Ramps
        // and cylinders still widen the bounds but cannot set the ground's height or colour.
        if (piece.role == SolidPiece::Role::Floor && piece.shape == SolidPiece::Shape::Box &&
            (!mainFloor || piece.size.x * piece.size.z > mainFloor->size.x * mainFloor->size.z))
            mainFloor = &piece;
    }
    // With no box floor there is no height to meet, so no ground is drawn.
    if (!mainFloor) return;
    constexpr float kReach = 60, kThickness = 0.2f, kBelowFloor = 0.02f;
    // Slightly below the floor's top, so the two surfaces never share a plane. A floor at y = -0.5
    // and 1 thick has its top at 0; the ground's top is then -0.02 and its centre y is -0.12.
    const float top = mainFloor->at.y + mainFloor->size.y / 2 - kBelowFloor;
    const float y = top - kThickness / 2;
    const Color ground = Shade(arena.paint(mainFloor->paint), 0.9f);
    GameObject& around = MakeObject(engine, "surroundings", &parent);
    // The north and south strips also cover the corners, so the east and west ones need only the
    // arena's depth and none overlap. Bounds of -10 to 10 in x give strips 140 wide.
    const float wide = highX - lowX + 2 * kReach;
    const float midX = (lowX + highX) / 2;
    MakeMesh(engine, "ground_north", &around, MeshKind::Cube, ground, {midX, y, highZ + kReach / 2},
             {wide, kThickness, kReach});
    MakeMesh(engine, "ground_south", &around, MeshKind::Cube, ground, {midX, y, lowZ - kReach / 2},
             {wide, kThickness, kReach});
    const float deep = highZ - lowZ;
    const float midZ = (lowZ + highZ) / 2;
    MakeMesh(engine, "ground_east", &around, MeshKind::Cube, ground, {highX + kReach / 2, y, midZ},
             {kReach, kThickness, deep});
    MakeMesh(engine, "ground_west", &around, MeshKind::Cube, ground, {lowX - kReach / 2, y, midZ},
             {kReach, kThickness, deep});
}

// Makes one empty marker object per position, in list order, so an index into the content is also
// an index into the result.
std::vector<Ref<GameObject>> points(Engine& engine, GameObject& parent, const char* name,
                                    const std::vector<Vec3>& at) {
    std::vector<Ref<GameObject>> out;
    for (size_t i = 0; i < at.size(); ++i)
        out.emplace_back(&MakeObject(engine, name + std::to_string(i), &parent, {at[i]}));
    return out;
}

}  // namespace

// Derives the whole lighting from three colours: sky and fog are used as they are for the
// background, and darkened for the ambient light from above and below. LightCeiling has the last
// word on the result.
SceneLighting ArenaBuilder::Lighting(const ArenaAtmosphere& air) {
    SceneLighting light;
    light.clearColour = air.sky;
    light.fogColour = air.fog;
    light.sunColour = Shade(air.sun, 0.8f);
    light.skyAmbient = Shade(air.sky, 0.4f);
    light.groundAmbient = Shade(air.fog, 0.35f);
    return LightCeiling::Apply(light);
}

BuiltArena ArenaBuilder::Build(Engine& engine, const ArenaContent& arena, int index,
                               std::shared_ptr<const SceneAssets> assets) {
    if (!assets) assets = SceneAssets::Make();
    BuiltArena out;
    GameObject& root =
        MakeObject(engine, "arena_" + std::to_string(index), nullptr, {arena.origin});
    out.root = &root;
    root.addComponent<SceneAtmosphere>().lighting = Lighting(arena.atmosphere);

    GameObject& geometry = MakeObject(engine, "geometry", &root);
    for (size_t i = 0; i < arena.solids.size(); ++i)
        buildSolid(engine, geometry, arena, arena.solids[i], i);
    buildSurroundings(engine, root, arena);
    GameObject& decor = MakeObject(engine, "decor", &root);
    for (size_t i = 0; i < arena.decor.size(); ++i) {
        const DecorPiece& d = arena.decor[i];
        MakeMesh(engine, "decor_" + std::to_string(i), &decor, d.shape, arena.paint(d.paint), d.at,
                 d.size, d.yaw);
    }

    auto& record = root.addComponent<EnvironmentSpawnAndWayPoints>();
    out.record = &record;
    record.classic_ease = arena.classic_ease;
    record.playerSpawnPoint =
        &MakeObject(engine, "playerSpawnPoint", &root, {arena.playerSpawnPoint.value_or(Vec3{})});
    record.spawn_points = points(engine, MakeObject(engine, "spawn_points", &root), "spawn_point_",
                                 arena.spawn_points);
    GameObject& routes = MakeObject(engine, "way_points", &root);
    for (size_t r = 0; r < arena.way_points.size(); ++r) {
        GameObject& route = MakeObject(engine, "route_" + std::to_string(r), &routes);
        record.way_points.push_back({points(engine, route, "point_", arena.way_points[r].points),
                                     arena.way_points[r].current_point});
    }
    record.ice_points =
        points(engine, MakeObject(engine, "ice_points", &root), "ice_point_", arena.ice_points);

    ObstacleBuilder(engine, root, out, *assets).Build(arena);
    auto& pickups = root.addComponent<ArenaPickups>();
    for (const BuiltArena::Coin& coin : out.coins)
        pickups.coins.push_back({coin.object->getComponent<PowerUp>(), coin.special});
    for (const Ref<GameObject>& pad : out.boosters)
        pickups.boosters.emplace_back(pad->getComponent<Booster>());
    for (const BuiltArena::Goal& goal : out.goals)
        pickups.balls.push_back({goal.ball, goal.ball->transform().position()});
    if (arena.seeker)
        out.seekerSpot = &MakeObject(engine, "seeker_spot", &root, {arena.seeker->at});

    auto& navigation = root.addComponent<ArenaNavigation>();
    navigation.geometry =
        std::make_shared<const TriangleMesh>(ArenaGeometry::NavigationInput(arena));
    navigation.blocked = ArenaGeometry::BlockedVolumes(arena);
    out.navigation = &navigation;
    // Hidden until the director builds it; showing it hands its navigation mesh over.
    root.SetActive(false);
    return out;
}

}  // namespace icetag
