/*
 * Builds navigation meshes from small hand-made arenas and checks the status, corners and length
 * of the paths found on them. Boxes are given by centre and full size, and the arenas are built
 * for an agent of radius 0.5, so expected positions are wall edges moved out by that radius.
 * Obstacle changes are followed by update() before the next path query.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestArena.h"

namespace icetag {
namespace {

TEST(NavMesh, PathGoesAroundAWallAndKeepsClearOfIt) {
    auto mesh = test::buildMesh(test::wallArena());
    NavPath path = mesh->calculatePath({0, 0, -5}, {0, 0, 5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(distance(path.corners.front(), {0, 0, -5}), 0, 0.2f);
    EXPECT_NEAR(distance(path.corners.back(), {0, 0, 5}), 0, 0.2f);
    // The wall ends at x = 6 and the radius adds 0.5, so a tight path crosses near 6.5 on either
    // side. A path that never crosses gives NaN, which fails both comparisons.
    const float x = test::crossingX(path.corners);
    EXPECT_GT(std::abs(x), 6.3f) << "passes the wall's end at least a radius away";
    EXPECT_LT(std::abs(x), 7.5f) << "and takes the short way round";
    EXPECT_GT(path.length(), 14.0f);
    for (const Vec3& c : path.corners) EXPECT_NEAR(c.y, 0, 0.3f) << "on the floor";
}

TEST(NavMesh, PathToPointsOffTheMeshOrCutOffIsNotComplete) {
    TriangleMesh arena = test::wallArena();
    // A closed pen in one corner.
    arena.addBox({6, 1, 4}, {6, 2, 0.4f});
    arena.addBox({6, 1, 9.8f}, {6, 2, 0.4f});
    arena.addBox({3.2f, 1, 6.9f}, {0.4f, 2, 6.2f});
    arena.addBox({8.8f, 1, 6.9f}, {0.4f, 2, 6.2f});
    auto mesh = test::buildMesh(arena);
    EXPECT_EQ(mesh->calculatePath({0, 0, -5}, {50, 0, 50}).status, NavPathStatus::Invalid);
    NavPath pen = mesh->calculatePath({0, 0, -5}, {6, 0, 7});
    EXPECT_EQ(pen.status, NavPathStatus::Partial);
    ASSERT_FALSE(pen.corners.empty());
    // The pen's inner faces are 2.6 from the goal, so a partial path has to end well short of it.
    EXPECT_GT(distance(pen.corners.back(), {6, 0, 7}), 2.0f);
    EXPECT_TRUE(mesh->samplePosition({6, 0.5f, 7}, 1));
    EXPECT_FALSE(mesh->samplePosition({0, 0, 0}, 0.3f)) << "inside the wall";
}

TEST(NavMesh, ObstaclesSwitchedOnAndOffChangeTheRoute) {
    auto mesh = test::buildMesh(test::twoGapArena());
    const Vec3 from{2, 0, -5}, to{2, 0, 5};
    EXPECT_GT(test::crossingX(mesh->calculatePath(from, to).corners), 3.5f) << "right gap";

    // The right gap is centred on x = 5 and reaches 1.5 to either side. With it blocked, the left
    // gap is the only way through, though it is farther from x = 2.
    const NavObstacleId block = mesh->addBoxObstacle({5, 1, 0}, {1.5f, 1, 0.5f}, 0);
    ASSERT_NE(block, 0u);
    EXPECT_TRUE(mesh->update());
    NavPath around = mesh->calculatePath(from, to);
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    EXPECT_LT(test::crossingX(around.corners), -3.5f) << "left gap";

    mesh->removeObstacle(block);
    mesh->update();
    EXPECT_GT(test::crossingX(mesh->calculatePath(from, to).corners), 3.5f);

    mesh->addCylinderObstacle({5, 0, 0}, 1.5f, 2);
    mesh->update();
    EXPECT_LT(test::crossingX(mesh->calculatePath(from, to).corners), -3.5f);
}

TEST(NavMesh, RampsLeadUpAndSteepFacesDoNot) {
    TriangleMesh arena;
    arena.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    // A platform 1.5 high on x in [4, 8], reached by a gentle ramp from x = -2 on its west
    // side only (south of z = 0); the other sides are sheer.
    arena.addBox({6, 0.75f, 0}, {4, 1.5f, 8});
    arena.addQuad({-2, 0, -4}, {-2, 0, 0}, {4, 1.5f, 0}, {4, 1.5f, -4});
    auto mesh = test::buildMesh(arena);
    NavPath up = mesh->calculatePath({-5, 0, 3}, {6, 1.5f, 3});
    ASSERT_EQ(up.status, NavPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, 1.5f, 0.3f);
    bool usedRamp = false;
    // The ramp's north edge is z = 0 while start and goal both lie at z = 3, so a corner here
    // proves the detour south.
    for (const Vec3& c : up.corners) usedRamp |= c.z < 0.1f && c.x > -2.5f && c.x < 4.5f;
    EXPECT_TRUE(usedRamp) << "climbs by the ramp, not the sheer side next to the start";
    EXPECT_THROW(NavMeshBuilder::build(TriangleMesh{}, NavMeshSettings{}), std::runtime_error);
}

}  // namespace
}  // namespace icetag
