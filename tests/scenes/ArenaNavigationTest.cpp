#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "match/ArenaNavigation.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "scenes/ArenaBuilder.h"

namespace icetag {
namespace {

// Close enough that a walker heading there counts as arrived.
bool reaches(const NavPath& path, const Vec3& target) {
    // back() must not be called on an empty list, so a path without corners is refused before it
    // is read.
    if (path.status != NavPathStatus::Complete || path.corners.empty()) return false;
    const Vec3 end = path.corners.back();
    // Ground distance and height are judged apart: a path that ends right below a target 1 unit up
    // has a flat distance of 0 but still fails on height.
    const float flat = Vec2{end.x - target.x, end.z - target.z}.length();
    return flat < 0.6f && std::abs(end.y - target.y) < 0.6f;
}

TEST(ArenaNavigation, EveryArenaConnectsItsSpawnPointsRoutesAndPickups) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (size_t a = 0; a < content.envLevels.size(); ++a) {
        const ArenaContent& arena = content.envLevels[a];
        // Declared before the arena and the mesh, so it is destroyed after them in each round.
        Engine engine;
        BuiltArena built = ArenaBuilder::Build(engine, arena, static_cast<int>(a));
        std::unique_ptr<NavMesh> mesh = built.navigation->Build();
        // The mesh is dereferenced below, so a failed build ends the whole test here, while an
        // unreachable target is only noted and the rest are still tried.
        ASSERT_TRUE(mesh) << arena.file;

        const EnvironmentSpawnAndWayPoints& record = *built.record;
        const Vec3 start = record.playerSpawnPoint->transform().position();
        struct Target {
            std::string what;
            Vec3 at;
        };
        std::vector<Target> targets;
        for (size_t i = 0; i < record.spawn_points.size(); ++i)
            targets.push_back({"spawn_points[" + std::to_string(i) + "]",
                               record.spawn_points[i]->transform().position()});
        for (size_t r = 0; r < record.way_points.size(); ++r)
            for (size_t p = 0; p < record.way_points[r].points.size(); ++p)
                targets.push_back(
                    {"way_points[" + std::to_string(r) + "][" + std::to_string(p) + "]",
                     record.way_points[r].points[p]->transform().position()});
        for (size_t i = 0; i < record.ice_points.size(); ++i)
            targets.push_back({"ice_points[" + std::to_string(i) + "]",
                               record.ice_points[i]->transform().position()});
        for (const Target& t : targets) {
            const NavPath path = mesh->calculatePath(start, t.at);
            EXPECT_TRUE(reaches(path, t.at))
                << arena.file << " " << t.what << " at (" << t.at.x << ", " << t.at.y << ", "
                << t.at.z << ") cannot be walked to from the player spawn; path ends at "
                << (path.corners.empty() ? Vec3{} : path.corners.back()).x << ", "
                << (path.corners.empty() ? Vec3{} : path.corners.back()).y << ", "
                << (path.corners.empty() ? Vec3{} : path.corners.back()).z;
        }
    }
}

}  // namespace
}  // namespace icetag
