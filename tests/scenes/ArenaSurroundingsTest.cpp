#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "platform/core/Engine.h"
#include "scenes/ArenaBuilder.h"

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
            const auto under =
                std::find_if(ground.begin(), ground.end(),
                             [x = x, z = z](const GroundPiece& p) { return p.covers(x, z); });
            ASSERT_NE(under, ground.end()) << arena.file << ": no ground at " << x << ", " << z;
            EXPECT_LT(under->top, floorY + 0.01f) << arena.file;
            EXPECT_GT(under->top, floorY - 0.5f) << arena.file;
        }
    }
}

// The follow camera stands this far up and back from the player (the match's camera rig).
constexpr Vec3 kFollowOffset{0, 8.5f, -8.5f};
// A piece of scenery the camera sees wider than this covers a large part of the picture (the
// view is 60 degrees high).
constexpr float kWidestLook = 45 * 3.14159265f / 180;

// Half the opening of the camera's view, about its line to the player.
constexpr float kViewHalfAngle = 30 * 3.14159265f / 180;

struct Box {
    Vec3 low, high;
    // The least distance from `eye` to a point of the box that lies in its view along `ahead`
    // (a unit vector), or a large number when none does; the box is sampled every half metre.
    float seenWithin(const Vec3& eye, const Vec3& ahead) const {
        float nearest = 1e9f;
        const auto steps = [](float span) { return std::max(1, static_cast<int>(span / 0.5f)); };
        const int nx = steps(high.x - low.x), ny = steps(high.y - low.y),
                  nz = steps(high.z - low.z);
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j)
                for (int k = 0; k <= nz; ++k) {
                    const Vec3 q{low.x + (high.x - low.x) * i / nx,
                                 low.y + (high.y - low.y) * j / ny,
                                 low.z + (high.z - low.z) * k / nz};
                    const Vec3 to = q - eye;
                    const float d = to.length();
                    if (d > 1e-3f && dot(to, ahead) / d > std::cos(kViewHalfAngle))
                        nearest = std::min(nearest, d);
                }
        return nearest;
    }
};

Box boxOf(const Vec3& at, const Vec3& size) { return {at - size * 0.5f, at + size * 0.5f}; }

// Wherever the player stands on a level floor, no ornament close under the camera above and
// behind looks so wide that it covers the view.
TEST(ArenaSurroundings, TheFollowCameraStaysClearOfTheScenery) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (const ArenaContent& arena : content.envLevels) {
        std::vector<std::pair<std::string, Box>> scenery;
        std::vector<Box> floors;
        for (const SolidPiece& piece : arena.solids) {
            const Box box = boxOf(piece.at, piece.size);
            if (piece.role == SolidPiece::Role::Floor && piece.shape == SolidPiece::Shape::Box)
                floors.push_back(box);
        }
        // Walls are long by design; the ornaments are what stands in the way.
        for (const DecorPiece& piece : arena.decor)
            scenery.emplace_back("ornament of " + piece.paint, boxOf(piece.at, piece.size));
        std::vector<Box> walls;
        for (const SolidPiece& piece : arena.solids)
            if (piece.role == SolidPiece::Role::Wall) walls.push_back(boxOf(piece.at, piece.size));
        for (const Box& floor : floors)
            for (float x = floor.low.x + 0.5f; x < floor.high.x; x += 1)
                for (float z = floor.low.z + 0.5f; z < floor.high.z; z += 1) {
                    const Vec3 stand{x, floor.high.y, z};
                    // Inside a wall, or under a higher floor, nobody stands.
                    const auto covers = [&](const Box& b) {
                        return x > b.low.x && x < b.high.x && z > b.low.z && z < b.high.z &&
                               b.high.y > stand.y + 0.01f;
                    };
                    if (std::any_of(floors.begin(), floors.end(), covers) ||
                        std::any_of(walls.begin(), walls.end(), covers))
                        continue;
                    const Vec3 camera = stand + kFollowOffset;
                    const Vec3 ahead = (stand - camera) / kFollowOffset.length();
                    for (const auto& [what, box] : scenery) {
                        // What lies flat under the player's feet hides nothing.
                        if (box.high.y < stand.y + 0.5f) continue;
                        const float radius =
                            std::max(box.high.x - box.low.x, box.high.z - box.low.z) / 2;
                        EXPECT_LT(2 * std::atan(radius / box.seenWithin(camera, ahead)),
                                  kWidestLook)
                            << arena.file << ": a " << what << " by the camera of a player at " << x
                            << ", " << stand.y << ", " << z;
                    }
                }
    }
}

}  // namespace
}  // namespace icetag
