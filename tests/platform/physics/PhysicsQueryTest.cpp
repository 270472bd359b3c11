/*
 * Checks what sphere overlaps and raycasts report about colliders placed at known distances. Each
 * test builds its own Engine, takes the PhysicsWorld service from it, places objects and queries
 * at once, so transform, layer and trigger writes have to show up without a simulation step. The
 * one frame that is run follows a Destroy. Overlap results are compared as ordered name lists,
 * which makes the order of the hits part of what is checked, while ray results are compared by
 * collider, distance, point and normal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"

namespace icetag {
namespace {

// Keeps the order and any duplicates of the hits, so comparing with a literal list fails on a
// wrong order or a collider reported twice.
std::vector<std::string> names(const std::vector<Ref<Collider>>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h->gameObject().name());
    return out;
}

TEST(OverlapSphere, FindsCollidersReachingIntoTheSphereOnly) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    // Unit cubes whose near face is at the given distance from the origin.
    test::makeBox(engine, "box-in", {2.4f, 0, 0});    // face at 1.9
    // Centre at 2.6 less the half size of 0.5 leaves 2.1, just beyond the radius of 2.
    test::makeBox(engine, "box-out", {-2.6f, 0, 0});  // face at 2.1
    GameObject& sphereIn = engine.CreateObject("sphere-in");
    sphereIn.transform().setPosition({0, 0, 2.45f});  // radius 0.5: surface at 1.95
    sphereIn.addComponent<SphereCollider>();
    GameObject& sphereOut = engine.CreateObject("sphere-out");
    // Nearest surface at 2.55 - 0.5 = 2.05, so this one has to stay out by a margin of 0.05.
    sphereOut.transform().setPosition({0, 0, -2.55f});
    sphereOut.addComponent<SphereCollider>();
    GameObject& capsule = engine.CreateObject("capsule-in");  // on a kinematic body
    capsule.transform().setPosition({0, 2.9f, 0});            // lower tip at 1.9
    capsule.addComponent<CapsuleCollider>();
    capsule.addComponent<Rigidbody>().setIsKinematic(true);
    // The nearest corner is at 1.3 on each axis, which is within 2 per axis, but sqrt(3 * 1.69) is
    // about 2.25. A test of bounding boxes alone would wrongly report it.
    GameObject& diagonal = test::makeBox(engine, "corner-out", {1.8f, 1.8f, 1.8f});  // corner 2.25
    (void)diagonal;

    // The expected order is the order of creation, with static and kinematic colliders mixed in
    // one list.
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 2)),
              (std::vector<std::string>{"box-in", "sphere-in", "capsule-in"}));
}

TEST(OverlapSphere, IgnoresTriggersAndFiltersByLayerInStableOrder) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    // The zone encloses the whole query sphere, so it would appear in each unfiltered result if
    // triggers counted.
    GameObject& zone = test::makeBox(engine, "zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    GameObject& b = test::makeBox(engine, "b", {0.5f, 0, 0});
    // The one box with a body is created between two static ones. Expecting b, a, c shows that
    // hits are neither grouped by kind of body nor sorted by name.
    GameObject& a = test::makeBox(engine, "a", {-0.5f, 0, 0}, Vec3::one(), true);
    GameObject& c = test::makeBox(engine, "c", {0, 0.5f, 0});
    // The layers change after the colliders exist, so the filter has to see the new layer and not
    // the one they were made with.
    a.setLayer(3);
    c.setLayer(3);
    (void)b;
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"b", "a", "c"}));
    // Filtering drops b and leaves the other two in the same relative order.
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1, layerBit(3))),
              (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1, layerBit(4)).empty());
}

TEST(OverlapSphere, CollidersFollowWritesToTheirParentsAndNewParents) {
    // Physics hears of moves instead of looking at every collider: a write to any parent, a
    // reparenting or a parent's scale must reach the collider below it.
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    GameObject& grand = engine.CreateObject("grand");
    GameObject& parent = engine.CreateObject("parent", &grand);
    GameObject& box = test::makeBox(engine, "box", {0, 0, 0});
    box.transform().setParent(&parent.transform());
    GameObject& other = engine.CreateObject("other");
    other.transform().setPosition({0, 0, 20});
    // The small probe radius makes a hit mean that the box really covers the point. No frame runs
    // between a write and the probe.
    const auto at = [&](const Vec3& p) { return !world.OverlapSphere(p, 0.1f).empty(); };
    ASSERT_TRUE(at({0, 0, 0}));

    // Moves the box from two levels up: neither the box nor its direct parent is written to.
    grand.transform().setPosition({10, 0, 0});
    EXPECT_TRUE(at({10, 0, 0}));
    EXPECT_FALSE(at({0, 0, 0}));

    parent.transform().setLocalRotation(Quat::euler({0, 90, 0}));
    // The parent stands at x = 10 and its quarter turn about y maps local +z to world +x, so the
    // box lands at 10 + 2 = 12.
    box.transform().setLocalPosition({0, 0, 2});  // turned onto +x by the parent
    EXPECT_TRUE(at({12, 0, 0}));

    // Passing false keeps the local position {0, 0, 2} instead of the world one, so the box jumps
    // to z = 20 + 2 = 22.
    box.transform().setParent(&other.transform(), false);
    EXPECT_TRUE(at({0, 0, 22}));
    grand.transform().setPosition({-10, 0, 0});  // no longer above the box
    EXPECT_TRUE(at({0, 0, 22}));
    // The scale acts on the local offset as well as the size: z = 20 + 3 * 2 = 26, and the half
    // size becomes 1.5. That is why x = 1.4 is inside now, while a half size of 0.5 would miss it.
    other.transform().setLocalScale({3, 3, 3});
    EXPECT_TRUE(at({0, 0, 26}));
    EXPECT_TRUE(at({1.4f, 0, 26})) << "the box grew with its parent";

    // The box is a child of this object, so it has to leave the queries together with it.
    engine.Destroy(other);
    engine.runFrame(1.0 / 60);
    grand.transform().setPosition({0, 0, 0});  // the branch left behind still moves nothing
    EXPECT_FALSE(at({0, 0, 26}));
}

TEST(Raycast, ReturnsTheNearestHitOnTheMaskedLayers) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    test::makeMeshFloor(engine);
    // The near face is at 5 - 0.5 = 4.5, the distance expected below. The rays along z run at y =
    // 0.5, parallel to the floor, and never meet it.
    GameObject& near = test::makeBox(engine, "near", {0, 0.5f, 5});
    near.setLayer(2);
    test::makeBox(engine, "far", {0, 0.5f, 10});
    // Its front face at z = 1.75 is ahead of both boxes, so a ray that counted triggers would stop
    // here first.
    GameObject& zone = test::makeBox(engine, "zone", {0, 0.5f, 2}, {2, 2, 0.5f});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);

    auto hit = world.Raycast({0, 0.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // The inverted mask clears only the layer of the near box, so the ray goes on to the one
    // behind it.
    auto skipNear = world.Raycast({0, 0.5f, 0}, {0, 0, 1}, INFINITY, ~layerBit(2));
    ASSERT_TRUE(skipNear);
    EXPECT_EQ(skipNear->collider->gameObject().name(), "far");

    auto withTriggers =
        world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider->gameObject().name(), "zone");

    // The ray ends at 4.0, half a unit short of the near face. It does cross the trigger, which
    // does not count by default.
    EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 4.0f)) << "too short";
    // Starts at x = 3, z = 3, beside the boxes, so nothing but the floor lies below.
    auto down = world.Raycast({3, 500, 3}, {0, -1, 0});  // unlimited length
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->gameObject().name(), "floor");
    EXPECT_NEAR(down->distance, 500, 1e-2f);
    EXPECT_NEAR(down->normal.y, 1, 1e-3f);
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 1, 0})) << "nothing above";
}

}  // namespace
}  // namespace icetag
