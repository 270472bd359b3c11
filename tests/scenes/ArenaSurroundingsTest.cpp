#include <gtest/gtest.h>

#include <algorithm>

#include "match/EnvironmentSpawnAndWayPoints.h"
#include "platform/core/Engine.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/ContentLoader.h"

namespace icetag {
namespace {

struct GroundPiece {
    float lowX, highX, lowZ, highZ, top;
    bool covers(float x, float z) const { return x > lowX && x < highX && z > lowZ && z < highZ; }
};

std::vector<GroundPiece> groundOf(GameObject& root) {
    std::vector<GroundPiece> out;
    for (size_t i = 0; i < root.childCount(); ++i) {
        GameObject& group = root.child(i);
        if (group.name() != "surroundings") continue;
        for (size_t k = 0; k < group.childCount(); ++k) {
            const Transform& t = group.child(k).transform();
            const Vec3 at = t.position();
            const Vec3 half = t.localScale() * 0.5f;
            out.push_back(
                {at.x - half.x, at.x + half.x, at.z - half.z, at.z + half.z, at.y + half.y});
        }
    }
    return out;
}

TEST(ArenaSurroundings, GroundReachesPastEveryWallAtFloorHeightAndCoversNothingInside) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (size_t a = 0; a < content.envLevels.size(); ++a) {
        const ArenaContent& arena = content.envLevels[a];
        Engine engine;
        BuiltArena built = ArenaBuilder::Build(engine, arena, static_cast<int>(a));
        const std::vector<GroundPiece> ground = groundOf(*built.root);
        ASSERT_FALSE(ground.empty()) << arena.file;

        // Where characters stand spans the inside of the arena.
        const EnvironmentSpawnAndWayPoints& record = *built.record;
        std::vector<Vec3> inside{record.playerSpawnPoint->transform().position()};
        for (const auto& point : record.spawn_points)
            inside.push_back(point->transform().position());
        for (const GroundPiece& piece : ground)
            for (const Vec3& at : inside)
                EXPECT_FALSE(piece.covers(at.x, at.z))
                    << arena.file << ": ground over a spawn at " << at.x << ", " << at.z;

        // A camera behind any wall looks down onto ground a little below the floor.
        float lowX = inside[0].x, highX = lowX, lowZ = inside[0].z, highZ = lowZ;
        for (const SolidPiece& piece : arena.solids) {
            const Vec3 at = piece.at + arena.origin;
            lowX = std::min(lowX, at.x - piece.size.x / 2);
            highX = std::max(highX, at.x + piece.size.x / 2);
            lowZ = std::min(lowZ, at.z - piece.size.z / 2);
            highZ = std::max(highZ, at.z + piece.size.z / 2);
        }
        const float midX = (lowX + highX) / 2, midZ = (lowZ + highZ) / 2;
        const float floorY = inside[0].y;
        for (const auto& [x, z] : {std::pair{midX, lowZ - 15}, std::pair{midX, highZ + 15},
                                   std::pair{lowX - 15, midZ}, std::pair{highX + 15, midZ}}) {
            const auto under = std::find_if(ground.begin(), ground.end(),
                                            [&](const GroundPiece& p) { return p.covers(x, z); });
            ASSERT_NE(under, ground.end()) << arena.file << ": no ground at " << x << ", " << z;
            EXPECT_LT(under->top, floorY + 0.01f) << arena.file;
            EXPECT_GT(under->top, floorY - 0.5f) << arena.file;
        }
    }
}

}  // namespace
}  // namespace icetag
