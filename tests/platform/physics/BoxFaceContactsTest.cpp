#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/BoxFaceContacts.h"

namespace icetag {
namespace {

using test::runSeconds;

btTransform at(const btVector3& position,
               const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, position);
}

// A 10 x 10 triangle in the y = 0 plane, its right angle at the origin, facing up.
const btVector3 kTriangle[3] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};

struct TriangleCase {
    const char* name;
    btVector3 centre;
    btQuaternion rotation;
    bool simple;   // the simple answer applies
    int contacts;  // corners within reach
};

TEST(BoxFaceContacts, BoxOnTriangle) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    box.setMargin(0);
    const btQuaternion tilted(btVector3(1, 0, 1).normalized(), 0.6f);
    // How far the tilted box reaches below its centre.
    btScalar below = 0;
    for (int i = 0; i < 8; ++i)
        below =
            std::max(below, -btMatrix3x3(tilted).getRow(1).dot(btVector3(
                                i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f)));
    const TriangleCase cases[] = {
        {"resting flat", {2, 0.5f, 2}, btQuaternion::getIdentity(), true, 4},
        {"sunk a little", {2, 0.45f, 2}, btQuaternion::getIdentity(), true, 4},
        {"hovering out of reach", {2, 0.6f, 2}, btQuaternion::getIdentity(), true, 0},
        {"on a corner", {2, below + 0.01f, 2}, tilted, true, 1},
        {"wholly beyond the long edge", {7, 0.5f, 7}, btQuaternion::getIdentity(), true, 0},
        {"over an edge", {-0.2f, 0.5f, 3}, btQuaternion::getIdentity(), false, 0},
        {"behind the face", {2, -0.4f, 2}, btQuaternion::getIdentity(), false, 0},
        {"wholly behind, out of reach", {2, -0.6f, 2}, btQuaternion::getIdentity(), true, 0},
        {"sunk past half its size", {2, below - 0.6f, 2}, tilted, false, 0},
    };
    for (const TriangleCase& c : cases) {
        FaceContacts out;
        const bool simple =
            boxOnTriangle(box, at(c.centre, c.rotation), kTriangle, 0, 0, 0.02f, out);
        EXPECT_EQ(simple, c.simple) << c.name;
        if (!simple || !c.simple) continue;
        EXPECT_EQ(out.count, c.contacts) << c.name;
        for (int i = 0; i < out.count; ++i) {
            EXPECT_NEAR(out.normal.y(), 1, 1e-5) << c.name;
            EXPECT_NEAR(out.depths[i], out.corners[i].y(), 1e-5) << c.name;
        }
    }
}

TEST(BoxFaceContacts, CornersOverAFlatEdgeAreTheNeighboursToAnswer) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    box.setMargin(0);
    // Straddling the long edge (corner 1 to corner 2), which a coplanar triangle continues.
    FaceContacts out;
    ASSERT_TRUE(boxOnTriangle(box, at({5.2f, 0.5f, 5.2f}), kTriangle, 0b010, 0, 0.02f, out));
    EXPECT_EQ(out.count, 1) << "only the corner inside";
    EXPECT_FALSE(boxOnTriangle(box, at({5.2f, 0.5f, 5.2f}), kTriangle, 0b001, 0, 0.02f, out))
        << "another edge's neighbour does not help";

    // Which edges of a mesh continue flat: the quad's diagonal, not its rim, nor a fold.
    TriangleMesh quad;
    quad.addQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    EXPECT_EQ(quad.flatEdges(), (std::vector<uint8_t>{0b100, 0b001}));
    TriangleMesh folded;
    folded.addTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 1});
    folded.addTriangle({0, 0, 0}, {1, 0, 1}, {1, 1, 0});
    EXPECT_EQ(folded.flatEdges(), (std::vector<uint8_t>{0, 0}));
}

TEST(BoxFaceContacts, MarginThickensTheTriangle) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    box.setMargin(0);
    FaceContacts out;
    ASSERT_TRUE(boxOnTriangle(box, at({2, 0.54f, 2}), kTriangle, 0, 0.04f, 0.02f, out));
    ASSERT_EQ(out.count, 4);
    EXPECT_NEAR(out.depths[0], 0, 1e-5);
    // Just past the edge, but within the rim the margin adds: not the simple answer.
    EXPECT_FALSE(boxOnTriangle(box, at({-0.52f, 0.54f, 3}), kTriangle, 0, 0.04f, 0.02f, out));
}

TEST(BoxFaceContacts, BoxOnBox) {
    btBoxShape piece(btVector3(0.1f, 0.1f, 0.1f));
    btBoxShape floor(btVector3(5, 0.5f, 5));
    piece.setMargin(0);
    floor.setMargin(0);
    const btTransform floorPose = at({0, -0.5f, 0});
    FaceContacts out;
    ASSERT_TRUE(boxOnBox(piece, at({1, 0.09f, 1}), floor, floorPose, 0.02f, out));
    EXPECT_EQ(out.count, 4);
    EXPECT_NEAR(out.normal.y(), 1, 1e-5);
    EXPECT_NEAR(out.depths[0], -0.01f, 1e-5);
    // Against the side of a wall: the normal is the wall's.
    ASSERT_TRUE(boxOnBox(piece, at({5.1f, -0.5f, 0}), floor, floorPose, 0.02f, out));
    EXPECT_EQ(out.count, 4);
    EXPECT_NEAR(out.normal.x(), 1, 1e-5);
    // Over the floor's edge, off its corner, or inside it: left to the general test.
    EXPECT_FALSE(boxOnBox(piece, at({5.05f, 0.09f, 0}), floor, floorPose, 0.02f, out));
    EXPECT_FALSE(boxOnBox(piece, at({5.2f, 0.2f, 0}), floor, floorPose, 0.02f, out));
    EXPECT_FALSE(boxOnBox(piece, at({0, -0.5f, 0}), floor, floorPose, 0.02f, out));
    // A big box on a small one: the small one's side is not the simple answer.
    EXPECT_FALSE(boxOnBox(floor, at({0, 0.59f, 0}), piece, at({0, 0, 0}), 0.02f, out));
}

// Whole bodies on the short path and off it, in the world.
struct LandingCase {
    const char* name;
    std::shared_ptr<TriangleMesh> mesh;  // null: a box platform 4 x 1 x 4, top at y = 0
    Vec3 drop;
    float restHeightAbove;  // the body's centre at rest; below this when it must fall off
    bool fallsOff;
    bool groundMadeLast = false;  // pairs the body with the ground the other way round
};

std::shared_ptr<TriangleMesh> roof() {
    // Two slopes meeting in a ridge along z at x = 0, y = 1.
    auto m = std::make_shared<TriangleMesh>();
    m->addQuad({-4, 0, -4}, {-4, 0, 4}, {0, 1, 4}, {0, 1, -4});
    m->addQuad({0, 1, -4}, {0, 1, 4}, {4, 0, 4}, {4, 0, -4});
    return m;
}

std::shared_ptr<TriangleMesh> flat() {
    auto m = std::make_shared<TriangleMesh>();
    m->addQuad({-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4});
    return m;
}

TEST(BoxFaceContacts, BodiesLandWhereTheyShould) {
    const LandingCase cases[] = {
        {"on the seam of two coplanar triangles", flat(), {1, 1, 1}, 0.25f, false},
        {"on a ridge", roof(), {0, 2, 0}, 1.0f, false},
        {"half over a platform's edge", nullptr, {2.1f, 1, 0}, -0.5f, true},
        {"on a platform", nullptr, {1, 1, 1}, 0.25f, false},
        {"on a mesh made after the box", flat(), {2, 1, -1}, 0.25f, false, true},
    };
    for (const LandingCase& c : cases) {
        Engine engine;
        GameObject* early = c.groundMadeLast
                                ? &test::makeBox(engine, "box", c.drop, {0.5f, 0.5f, 0.5f}, true)
                                : nullptr;
        GameObject& ground = engine.CreateObject("ground");
        if (c.mesh) {
            ground.addComponent<MeshCollider>().setMesh(c.mesh);
        } else {
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<BoxCollider>().setSize({4, 1, 4});
        }
        GameObject& box =
            early ? *early : test::makeBox(engine, "box", c.drop, {0.5f, 0.5f, 0.5f}, true);
        runSeconds(engine, 3);
        const float y = box.transform().position().y;
        if (c.fallsOff) {
            EXPECT_LT(y, c.restHeightAbove) << c.name;
        } else {
            EXPECT_GT(y, c.restHeightAbove - 0.08f) << c.name << ": sank in";
            EXPECT_LT(y, c.restHeightAbove + 0.3f) << c.name;
        }
    }
}

}  // namespace
}  // namespace icetag
