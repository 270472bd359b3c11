/*
 * Covers how bodies move and react: coming to rest, fixed stepping, teleports, kinematic motion,
 * forces and torques, explosions, deactivation, destruction, layers and compound objects. Each
 * test builds its own Engine, changes bodies through Transform and Rigidbody, runs frames and
 * compares the outcome with a value worked out by hand. Some effects are checked before any frame
 * runs, because velocity changes and queries have to answer at once; others need a step, because
 * continuous forces are applied during it. Tests of forces switch gravity off so that nothing else
 * adds velocity.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"

namespace icetag {
namespace {

using test::kFrame;
using test::runSeconds;

struct RestCase {
    // Becomes the suffix of the test name, so it has to be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    bool meshFloor;
    int shape;  // 0 box (1 unit), 1 sphere (radius 0.5), 2 capsule (radius 0.3, height 2)
    // Height of the body's centre above the floor's top at y = 0, which is half the height of the
    // shape: 0.5 for the box and sphere, 1.0 for the upright capsule.
    float restHeight;
};

class BodyComesToRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(BodyComesToRest, OnTheArenaFloor) {
    const RestCase& rc = GetParam();
    Engine engine;
    if (rc.meshFloor)
        test::makeMeshFloor(engine);
    else
        test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& body = engine.CreateObject("body");
    body.transform().setPosition({0.3f, 4, -0.2f});
    if (rc.shape == 0) body.addComponent<BoxCollider>();
    if (rc.shape == 1) body.addComponent<SphereCollider>();
    if (rc.shape == 2) {
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(2);
    }
    auto& rb = body.addComponent<Rigidbody>();
    // Only the capsule needs this. Were it free to tip over, it would end up lying at its radius
    // of 0.3 instead of standing at 1.0.
    rb.setFreezeRotation(rc.shape == 2);

    // A short run first, to catch a body that never starts moving. The long run that follows is
    // for settling.
    runSeconds(engine, 0.3);
    EXPECT_LT(body.transform().position().y, 3.8f) << "falls";
    runSeconds(engine, 4);
    const Vec3 p = body.transform().position();
    EXPECT_NEAR(p.y, rc.restHeight, 0.03f);
    // It has to land where it was dropped, without drifting or rolling sideways.
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_LT(rb.velocity().length(), 0.05f);
    EXPECT_TRUE(rb.IsSleeping()) << "at rest long enough to sleep";
}

// Pairs the three shapes with both floors, since triangles and a box are handled as different
// kinds of collider.
INSTANTIATE_TEST_SUITE_P(Shapes, BodyComesToRest,
                         ::testing::Values(RestCase{"BoxOnMesh", true, 0, 0.5f},
                                           RestCase{"SphereOnMesh", true, 1, 0.5f},
                                           RestCase{"CapsuleOnMesh", true, 2, 1.0f},
                                           RestCase{"BoxOnBox", false, 0, 0.5f},
                                           RestCase{"SphereOnBox", false, 1, 0.5f},
                                           RestCase{"CapsuleOnBox", false, 2, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, StepsInFixedStepsOfScaledTime) {
    Engine engine;
    GameObject& ball = test::makeBox(engine, "ball", {0, 10, 0}, Vec3::one(), true);
    auto& world = engine.service<PhysicsWorld>();

    engine.time().setTimeScale(0);
    runSeconds(engine, 1);
    // Compared exactly: with no scaled time passing, nothing may write to the transform at all.
    EXPECT_EQ(ball.transform().position(), (Vec3{0, 10, 0})) << "time scale 0 stops physics";

    engine.time().setTimeScale(1);
    // Half of a 1/60 s step. The time is carried over, so the first such frame makes no step and
    // the second completes one.
    engine.runFrame(1.0 / 120);
    EXPECT_EQ(world.lastSubStepCount(), 0);
    engine.runFrame(1.0 / 120);
    EXPECT_EQ(world.lastSubStepCount(), 1);
    // 1/20 s holds exactly three steps of 1/60 s.
    engine.runFrame(1.0 / 20);
    EXPECT_EQ(world.lastSubStepCount(), 3);
    // A full second would be 60 steps.
    engine.runFrame(1.0);  // a stall is capped, not caught up
    EXPECT_EQ(world.lastSubStepCount(), world.maxSubSteps());
    // One step here shows that the time cut off by the cap was dropped. If it had been kept, this
    // frame would hit the cap again.
    engine.runFrame(kFrame);
    EXPECT_EQ(world.lastSubStepCount(), 1);
}

TEST(Rigidbody, WritingThePositionTeleportsTheBody) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& box = test::makeBox(engine, "box", {0, 0.5f, 0}, Vec3::one(), true);
    runSeconds(engine, 0.5);
    box.transform().setPosition({5, 3, 5});
    auto& world = engine.service<PhysicsWorld>();
    // Asked before any frame runs. The single hit is the box, because the floor lies 3 units below
    // the probe.
    EXPECT_EQ(world.OverlapSphere({5, 3, 5}, 0.1f).size(), 1u) << "queries see the new place";
    engine.runFrame(kFrame);
    const Vec3 p = box.transform().position();
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.z, 5, 1e-3f);
    // Strictly below 3: the body has to go on falling from the new place. If the write left it
    // asleep or at its old spot, one of these checks would fail.
    EXPECT_LT(p.y, 3.0f);
    EXPECT_GT(p.y, 2.9f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& pusher = test::makeBox(engine, "pusher", {-2, 0.5f, 0}, Vec3::one(), true);
    pusher.getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& crate = test::makeBox(engine, "crate", {0, 0.5f, 0}, Vec3::one(), true);
    // Lets both settle on the floor before the push begins.
    runSeconds(engine, 0.2);
    // Sixty moves of 0.05 add up to 3 units, from x = -2 to 1. The faces start 1 unit apart, so
    // contact begins after about 20 frames.
    for (int i = 0; i < 60; ++i) {
        pusher.transform().Translate({0.05f, 0, 0});
        engine.runFrame(kFrame);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f) << "no gravity on kinematic";
    // The pusher's front face ends at 1.5, and a crate pushed all the way has its centre near 2.
    // The loose bound allows for some overlap but not for passing through.
    EXPECT_GT(crate.transform().position().x, 1.4f) << "pushed ahead of the pusher";
}

TEST(Rigidbody, SwitchingToDynamicHandsTheBodyToTheSimulation) {
    Engine engine;
    GameObject& box = test::makeBox(engine, "box", {0, 5, 0}, Vec3::one(), true);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setIsKinematic(true);
    runSeconds(engine, 0.5);
    // Exact, because a kinematic body must not be touched by gravity at all.
    EXPECT_EQ(box.transform().position().y, 5.0f);
    rb.setIsKinematic(false);
    // Added right after the switch, so the body has to accept velocity before its first dynamic
    // step.
    rb.AddForce({3, 0, 0}, ForceMode::VelocityChange);  // takes effect on the same frame
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
    runSeconds(engine, 0.5);
    EXPECT_LT(box.transform().position().y, 4.0f);
    // 3 units per second for half a second gives about 1.5. The margin leaves room for drag.
    EXPECT_GT(box.transform().position().x, 1.0f);
}

// Used for linear and for turning cases. The amount is a force or a torque and the expected speed
// is linear or angular to match.
struct ForceCase {
    ForceMode mode;
    float mass;
    float amount;
    float expectedSpeed;
};

TEST(Rigidbody, ForceModesChangeVelocityAsDefined) {
    // VelocityChange and Acceleration ignore mass, the other two divide by it. Impulse: 2 / 4 =
    // 0.5. Force: 60 / 1 * 1/60 = 1, and half of that for mass 2. Acceleration: 60 * 1/60 = 1 in
    // spite of mass 4.
    const ForceCase cases[] = {
        {ForceMode::VelocityChange, 4, 2, 2}, {ForceMode::Impulse, 4, 2, 0.5f},
        {ForceMode::Force, 1, 60, 1},  // over one 1/60 s step
        {ForceMode::Force, 2, 60, 0.5f},      {ForceMode::Acceleration, 4, 60, 1},
    };
    for (const ForceCase& fc : cases) {
        Engine engine;
        auto& world = engine.service<PhysicsWorld>();
        world.setGravity({});
        GameObject& box = test::makeBox(engine, "box", {0, 0, 0}, Vec3::one(), true);
        auto& rb = *box.getComponent<Rigidbody>();
        rb.setMass(fc.mass);
        rb.setAngularDrag(0);
        rb.AddForce({fc.amount, 0, 0}, fc.mode);
        engine.runFrame(kFrame);
        // If the force were kept for this frame, the first Force case would read 2 instead of 1.
        engine.runFrame(kFrame);  // a continuous force lasts one step only
        EXPECT_NEAR(rb.velocity().x, fc.expectedSpeed, 1e-3f)
            << "mode " << static_cast<int>(fc.mode) << " mass " << fc.mass;
    }
}

// A unit cube of mass 1 has a moment of inertia of 1/6 about each axis. The same torque
// must act the same whether given on the frame the body is made or once it simulates.
TEST(Rigidbody, TorqueModesActAsDefinedFromTheFirstFrame) {
    // Dividing by the inertia of 1/6 turns an impulse of 1 into 6. A torque of 60 over 1/60 s is
    // also an impulse of 1 and gives 6 too. The last case has three times the inertia and must
    // still reach 60 * 1/60 = 1.
    const ForceCase cases[] = {
        {ForceMode::VelocityChange, 1, 2, 2},
        {ForceMode::Impulse, 1, 1, 6},
        {ForceMode::Force, 1, 60, 6},  // over one 1/60 s step
        {ForceMode::Acceleration, 3, 60, 1},
    };
    for (const ForceCase& tc : cases)
        for (bool onFirstFrame : {true, false}) {
            Engine engine;
            engine.service<PhysicsWorld>().setGravity({});
            GameObject& box = test::makeBox(engine, "box", {0, 0, 0}, Vec3::one(), true);
            auto& rb = *box.getComponent<Rigidbody>();
            rb.setMass(tc.mass);
            // Drag over the frames that follow would pull the speed out of the 1e-3 tolerance.
            rb.setAngularDrag(0);
            // With this frame the body has already been through a step when the torque comes;
            // without it the torque is given before the first one.
            if (!onFirstFrame) engine.runFrame(kFrame);
            rb.AddTorque({0, tc.amount, 0}, tc.mode);
            engine.runFrame(kFrame);
            engine.runFrame(kFrame);
            EXPECT_NEAR(rb.angularVelocity().y, tc.expectedSpeed, 1e-3f)
                << "mode " << static_cast<int>(tc.mode) << (onFirstFrame ? " first frame" : "");
        }
}

TEST(Rigidbody, TorqueSpinsTheBody) {
    Engine engine;
    engine.service<PhysicsWorld>().setGravity({});
    GameObject& box = test::makeBox(engine, "box", {0, 0, 0}, Vec3::one(), true);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.angularVelocity().y, 3.0f, 1e-5f);
    runSeconds(engine, 0.5);
    // 3 rad/s for half a second is about 86 degrees, so 45 leaves plenty of room for angular drag.
    EXPECT_GT(box.transform().eulerAngles().y, 45.0f);
    // Freezing has to block new torque too, hence the exact zero about z, an axis that had no spin
    // before.
    rb.setFreezeRotation(true);
    rb.AddTorque({0, 0, 5}, ForceMode::Impulse);
    EXPECT_EQ(rb.angularVelocity().z, 0.0f);
}

TEST(Rigidbody, ExplosionPushesAwayInsideItsRadiusOnly) {
    Engine engine;
    engine.service<PhysicsWorld>().setGravity({});
    // The engine owns the body, so the returned reference is good only while the object and this
    // Engine live.
    auto body = [&](const char* name, const Vec3& at) -> Rigidbody& {
        return *test::makeBox(engine, name, at, {0.2f, 0.2f, 0.2f}, true).getComponent<Rigidbody>();
    };
    Rigidbody& near = body("near", {1, 0, 0});
    Rigidbody& edge = body("edge", {0, 0, -1.9f});
    // Its centre is at 2.1, past the radius of 2, so it must get exactly nothing.
    Rigidbody& outside = body("outside", {0, 0, 2.1f});
    Rigidbody& lifted = body("lifted", {-1, 0, 0});
    for (Rigidbody* rb : {&near, &edge, &outside})
        rb->AddExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    lifted.AddExplosionForce(10, {0, 0, 0}, 2, 1, ForceMode::Impulse);

    // The strength falls off linearly with the distance to the centre of the body: 10 * (1 - 1/2)
    // = 5. For the edge body it is 10 * (1 - 1.9/2) = 0.5, directed along -z.
    EXPECT_NEAR(near.velocity().x, 5.0f, 1e-3f) << "half strength half-way out";
    EXPECT_NEAR(near.velocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(edge.velocity().z, -0.5f, 1e-3f);
    EXPECT_EQ(outside.velocity(), Vec3{});
    EXPECT_LT(lifted.velocity().x, 0.0f);
    EXPECT_GT(lifted.velocity().y, 0.0f) << "the upwards modifier lifts";
    // The modifier turns the push upwards without adding to it: the speed is still 5, as for the
    // near body at the same distance.
    EXPECT_NEAR(lifted.velocity().length(), 5.0f, 1e-3f);

    engine.runFrame(kFrame);
    // One step at 5 units per second moves it by about 0.083.
    EXPECT_GT(near.transform().position().x, 1.05f);
    EXPECT_EQ(outside.transform().position(), (Vec3{0, 0, 2.1f}));
}

TEST(Rigidbody, ExplosionAsContinuousForceActsForOneStep) {
    Engine engine;
    engine.service<PhysicsWorld>().setGravity({});
    auto& rb = *test::makeBox(engine, "piece", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, true)
                    .getComponent<Rigidbody>();
    rb.AddExplosionForce(300, {0, 0, 0}, 2);
    engine.runFrame(kFrame);
    // Half strength at half the radius makes 150, which over 1/60 s on a mass of 1 gives 2.5. The
    // call leaves out the mode, so this also fixes the default as a continuous force.
    EXPECT_NEAR(rb.velocity().y, 300 * 0.5f / 60, 1e-2f);
}

TEST(Rigidbody, DeactivatedObjectLeavesTheSimulationUntilReactivated) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    GameObject& box = test::makeBox(engine, "box", {0, 10, 0}, Vec3::one(), true);
    runSeconds(engine, 0.1);
    // Done in mid-fall, and the height is read straight after, so any later change would mean that
    // the body was still being stepped.
    box.SetActive(false);
    const float y = box.transform().position().y;
    runSeconds(engine, 0.5);
    EXPECT_EQ(box.transform().position().y, y);
    EXPECT_TRUE(world.OverlapSphere(box.transform().position(), 0.2f).empty());
    box.SetActive(true);
    // The collider has to be back in the queries on reactivation, before any frame runs.
    EXPECT_EQ(world.OverlapSphere(box.transform().position(), 0.2f).size(), 1u);
    runSeconds(engine, 0.2);
    EXPECT_LT(box.transform().position().y, y - 0.1f);
}

TEST(Rigidbody, DestroyingBodiesAndCollidersMidContactIsSafe) {
    Engine engine;
    test::makeMeshFloor(engine);
    std::vector<GameObject*> boxes;
    // Unit boxes 1.5 apart leave gaps of 0.5, so each touches the floor but not its neighbours,
    // and removing one cannot disturb another.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(&test::makeBox(engine, "box", {i * 1.5f, 0.6f, 0}, Vec3::one(), true));
    runSeconds(engine, 0.3);
    // Four kinds of removal during contact: the object by Destroy, the object by DestroyImmediate,
    // the body alone and the collider alone. The first two pointers must not be used after this.
    engine.Destroy(*boxes[0]);
    engine.DestroyImmediate(*boxes[1]);
    engine.Destroy(*boxes[2]->getComponent<Rigidbody>());    // the collider turns static
    engine.Destroy(*boxes[3]->getComponent<BoxCollider>());  // the body falls without a shape
    runSeconds(engine, 1);
    auto& world = engine.service<PhysicsWorld>();
    EXPECT_NEAR(boxes[2]->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(boxes[3]->transform().position().y, -1.0f);
    // The place of the first box. The probe reaches down to y = 0.2, so the floor is not counted
    // here or in the next check.
    EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 0.3f).size(), 0u);
    // Box 2 stands at 2 * 1.5 = 3. It lost its body, but its collider still answers queries.
    EXPECT_EQ(world.OverlapSphere({3, 0.5f, 0}, 0.3f).size(), 1u);
}

// Spheres meet capsules by the nearest point of the capsule's axis: a ball dropped on a capsule
// lying along each axis, or standing upright, comes to rest touching it, above its side or cap.
TEST(Rigidbody, SphereComesToRestOnACapsuleWhateverItsAxis) {
    struct Case {
        CapsuleCollider::Axis axis;
        Vec3 drop;
        // A lying capsule has its top at 1 + 0.3, and the ball's radius of 0.2 makes 1.5. An
        // upright one reaches 1 + 1, which makes 2.2.
        float restHeight;
    };
    // Capsule at y = 1, radius 0.3, height 2 (half segment 0.7); ball radius 0.2.
    for (const Case& c : {Case{CapsuleCollider::Axis::X, {0.5f, 3, 0}, 1.5f},
                          Case{CapsuleCollider::Axis::Z, {0, 3, -0.4f}, 1.5f},
                          Case{CapsuleCollider::Axis::Y, {0, 4, 0}, 2.2f}}) {
        Engine engine;
        GameObject& pole = engine.CreateObject("pole");
        pole.transform().setPosition({0, 1, 0});
        auto& capsule = pole.addComponent<CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(2);
        capsule.setDirection(c.axis);
        GameObject& ball = engine.CreateObject("ball");
        // The drops at 0.5 and -0.4 along the axis lie within the half segment of 0.7, so the ball
        // meets the side there and not a rounded end.
        ball.transform().setPosition(c.drop);
        ball.addComponent<SphereCollider>().setRadius(0.2f);
        auto& body = ball.addComponent<Rigidbody>();
        // A ball free to turn could roll off the rounded top. It has to stay balanced for the
        // sideways checks to hold.
        body.setFreezeRotation(true);
        auto& log = ball.addComponent<test::EventLog>();
        runSeconds(engine, 3);
        const Vec3 p = ball.transform().position();
        EXPECT_NEAR(p.y, c.restHeight, 0.03f) << static_cast<int>(c.axis);
        EXPECT_NEAR(p.x, c.drop.x, 0.05f) << static_cast<int>(c.axis);
        EXPECT_NEAR(p.z, c.drop.z, 0.05f) << static_cast<int>(c.axis);
        EXPECT_EQ(log.count("enter:pole"), 1) << static_cast<int>(c.axis);
    }
}

// A body its owner holds in place meets moving bodies and triggers but not static colliders:
// it passes through a floor that stops its twin, and still stops a ball and fills a trigger.
TEST(Rigidbody, BodyKeptFromStaticCollidersStillMeetsMovingOnesAndTriggers) {
    Engine engine;
    test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& held = test::makeBox(engine, "held", {0, 2, 0}, Vec3::one(), true);
    held.getComponent<Rigidbody>()->setMeetsStaticColliders(false);
    auto& heldLog = held.addComponent<test::EventLog>();
    // Same size and height but without the exception. It proves that the floor does stop ordinary
    // bodies.
    GameObject& twin = test::makeBox(engine, "twin", {3, 2, 0}, Vec3::one(), true);
    // Lies under the floor with its top at -2.5, so the held box can reach it only by passing
    // through. The zone has no body either, which shows that the exception spares static triggers.
    GameObject& zone = test::makeBox(engine, "zone", {0, -3, 0}, {2, 1, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    runSeconds(engine, 1.2);
    EXPECT_NEAR(twin.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(held.transform().position().y, -1.0f) << "fell through the floor";
    EXPECT_EQ(heldLog.count("enter:floor"), 0);
    EXPECT_EQ(heldLog.count("tenter:zone"), 1);

    // Another body is stopped by it.
    held.getComponent<Rigidbody>()->setIsKinematic(true);
    held.transform().setPosition({0, 0.5f, 6});
    GameObject& ball = engine.CreateObject("ball");
    ball.transform().setPosition({0, 3, 6});
    ball.addComponent<SphereCollider>().setRadius(0.25f);
    ball.addComponent<Rigidbody>();
    runSeconds(engine, 2);
    // Top of the held box at 1.0 plus the radius of 0.25. A ball that missed it would lie on the
    // floor at 0.25.
    EXPECT_NEAR(ball.transform().position().y, 1.25f, 0.05f) << "rests on the held body";
    EXPECT_EQ(heldLog.count("enter:ball"), 1);
}

TEST(Rigidbody, LayersThatDoNotTouchPassThroughEachOther) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    constexpr int kPieces = 9;
    world.setLayerCollision(kPieces, kPieces, false);
    test::makeMeshFloor(engine);
    GameObject& low = test::makeBox(engine, "low", {0, 0.5f, 0}, Vec3::one(), true);
    GameObject& high = test::makeBox(engine, "high", {0, 2.0f, 0}, Vec3::one(), true);
    // Set once the bodies exist, so the rule made for the layer earlier has to apply to bodies
    // that join it later.
    low.setLayer(kPieces);
    high.setLayer(kPieces);
    runSeconds(engine, 2);
    // The same height as the low box: both end up in the same place on the floor.
    EXPECT_NEAR(high.transform().position().y, 0.5f, 0.03f) << "fell through onto the floor";
    // The rule changes while both bodies exist. The high one is then lifted clear, because the two
    // overlap completely.
    world.setLayerCollision(kPieces, kPieces, true);
    high.transform().setPosition({0, 2, 0});
    runSeconds(engine, 2);
    EXPECT_NEAR(high.transform().position().y, 1.5f, 0.05f) << "stacked";
}

TEST(Rigidbody, CollidersOnChildrenMoveWithTheBody) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& root = engine.CreateObject("root");
    root.transform().setPosition({0, 3, 0});
    GameObject& foot = engine.CreateObject("foot", &root);
    // The only collider hangs 1 unit below the body. With its radius of 0.25 the root comes to
    // rest at 1.25.
    foot.transform().setLocalPosition({0, -1, 0});
    foot.addComponent<SphereCollider>().setRadius(0.25f);
    // Standing on a single small sphere, the root would topple if it could turn, and its height
    // would no longer be 1.25.
    root.addComponent<Rigidbody>().setFreezeRotation(true);
    runSeconds(engine, 3);
    EXPECT_NEAR(root.transform().position().y, 1.25f, 0.03f);
    // The probe stays above y = 0.15, so it finds the foot without the floor.
    auto hits = engine.service<PhysicsWorld>().OverlapSphere({0, 0.25f, 0}, 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->gameObject(), &foot);
    // The collider reports the body of its ancestor, since the foot has none of its own.
    EXPECT_EQ(hits[0]->attachedRigidbody(), root.getComponent<Rigidbody>());
}

}  // namespace
}  // namespace icetag
