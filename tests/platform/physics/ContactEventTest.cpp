/*
 * Runs small scenes frame by frame and checks which contact and trigger calls reach the components
 * on both objects, and in what order. An EventLog on an object records calls as strings such as
 * "enter:floor", which the tests count or read in folded form, where a run of equal stays becomes
 * one entry. Solid contacts come first, then triggers, then a handler that removes objects while
 * contacts are being reported. Bodies need simulated time to fall and settle, so the expected
 * counts depend on the seconds run before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"

namespace icetag {
namespace {

using test::EventLog;
using test::kFrame;
using test::runSeconds;

TEST(ContactEvents, BeginStayEndOncePerContact) {
    Engine engine;
    GameObject& floor = test::makeMeshFloor(engine);
    auto& floorLog = floor.addComponent<EventLog>();
    GameObject& box = test::makeBox(engine, "box", {0, 2, 0}, Vec3::one(), true);
    auto& boxLog = box.addComponent<EventLog>();

    runSeconds(engine, 2);  // falls, bounces a little, settles
    // Small bounces while settling must not split the contact into several enters. The checks on
    // lastEnter below rely on this one having arrived.
    ASSERT_EQ(boxLog.count("enter:floor"), 1);
    EXPECT_GT(boxLog.count("stay:floor"), 20);
    EXPECT_EQ(boxLog.count("exit:floor"), 0);
    // Asleep on the floor: the contact goes on without news.
    ASSERT_TRUE(box.getComponent<Rigidbody>()->IsSleeping());
    const size_t quiet = boxLog.events.size();
    runSeconds(engine, 1);
    EXPECT_EQ(boxLog.events.size(), quiet);
    // The box's underside falls 1.5 units, which at a gravity of 9.81 gives about 5.4 downwards.
    // Floor minus box turns that into a positive y.
    EXPECT_GT(boxLog.lastEnter.relativeVelocity.y, 4.0f) << "impact speed, floor relative to box";
    ASSERT_FALSE(boxLog.lastEnter.contacts.empty());
    EXPECT_GT(boxLog.lastEnter.contacts[0].normal.y, 0.99f) << "points from floor to box";
    EXPECT_NEAR(boxLog.lastEnter.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_EQ(boxLog.lastEnter.rigidbody.get(), nullptr);
    EXPECT_EQ(floorLog.count("enter:box"), 1);
    EXPECT_EQ(floorLog.lastEnter.rigidbody.get(), box.getComponent<Rigidbody>());
    // Each side gets the normal pointing towards itself, so the floor sees the opposite sign from
    // the box.
    EXPECT_LT(floorLog.lastEnter.contacts[0].normal.y, -0.99f);

    // Moves a sleeping body out of contact. The exit must still reach both sides, and 0.2 s is too
    // short for the box to fall back from y = 5.
    box.transform().setPosition({0, 5, 0});
    runSeconds(engine, 0.2);
    EXPECT_EQ(boxLog.folded(),
              (std::vector<std::string>{"enter:floor", "stay:floor", "exit:floor"}));
    EXPECT_EQ(floorLog.folded(), (std::vector<std::string>{"enter:box", "stay:box", "exit:box"}));
}

TEST(ContactEvents, BouncingOnTheFloorGivesOneBeginPerTouch) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& ball = engine.CreateObject("ball");
    ball.transform().setPosition({0, 0.5f, 0});
    ball.addComponent<SphereCollider>();
    auto& rb = ball.addComponent<Rigidbody>();
    auto& log = ball.addComponent<EventLog>();
    runSeconds(engine, 0.5);
    for (int hop = 0; hop < 3; ++hop) {
        // VelocityChange sets off at 4 units per second whatever the mass. At a gravity of 9.81
        // that is about 0.8 s in the air, so 1.5 s leaves time to land and settle before the next
        // hop.
        rb.AddForce({0, 4, 0}, ForceMode::VelocityChange);
        runSeconds(engine, 1.5);
    }
    EXPECT_EQ(log.count("enter:floor"), 4);
    EXPECT_EQ(log.count("exit:floor"), 3);
    // Four touches give an enter and a folded run of stays each, and the last has no exit yet: 4 x
    // 2 + 3 = 11 entries.
    EXPECT_EQ(log.folded().size(), 4u * 2 + 3) << "enter, stays, exit for each touch";
}

TEST(ContactEvents, GoToTheRootAndToDisabledComponentsButNotBetweenStaticAndKinematic) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& root = engine.CreateObject("character");
    root.transform().setPosition({0, 1.5f, 0});
    GameObject& body = engine.CreateObject("body", &root);
    body.addComponent<BoxCollider>();
    auto& rootLog = root.addComponent<EventLog>();
    auto& bodyLog = body.addComponent<EventLog>();
    bodyLog.setEnabled(false);
    // The body sits on the root while the only collider is on the child, so one contact has to be
    // reported to both objects.
    auto& rb = root.addComponent<Rigidbody>();
    runSeconds(engine, 1.5);
    EXPECT_EQ(rootLog.count("enter:floor"), 1);
    EXPECT_EQ(bodyLog.count("enter:floor"), 1) << "disabled components hear contacts too";

    // A kinematic body resting on static geometry is no contact at all.
    rb.setIsKinematic(true);
    runSeconds(engine, 0.5);
    EXPECT_EQ(rootLog.count("exit:floor"), 1);
    // Taken after the exit caused by the switch to kinematic, so growth from here on would mean
    // the resting pair still reports.
    const size_t before = rootLog.events.size();
    runSeconds(engine, 0.5);
    EXPECT_EQ(rootLog.events.size(), before);
}

TEST(TriggerEvents, EnterStayLeaveWithoutPushing) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& zone = test::makeBox(engine, "zone", {0, 1, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& zoneLog = zone.addComponent<EventLog>();

    GameObject& walker = test::makeBox(engine, "walker", {-3, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    walker.getComponent<Rigidbody>()->setIsKinematic(true);
    auto& walkerLog = walker.addComponent<EventLog>();
    for (int i = 0; i < 120; ++i) {  // walks through the zone, 6 units in 2 s
        walker.transform().Translate({0.05f, 0, 0});
        engine.runFrame(kFrame);
    }
    EXPECT_EQ(walkerLog.folded(),
              (std::vector<std::string>{"tenter:zone", "tstay:zone", "texit:zone"}));
    EXPECT_EQ(zoneLog.folded(),
              (std::vector<std::string>{"tenter:walker", "tstay:walker", "texit:walker"}));
    // The zone spans x from -1 to 1 and the walker is 0.25 to each side, so they overlap for about
    // 2.5 units, or 50 frames at 0.05 a frame.
    EXPECT_GT(walkerLog.count("tstay:zone"), 20);

    // A dynamic body falls through the volume onto the floor, reported on the way.
    GameObject& crate = test::makeBox(engine, "crate", {0, 4, 0}, Vec3::one(), true);
    auto& crateLog = crate.addComponent<EventLog>();
    runSeconds(engine, 2);
    // Half the crate's height above the floor. Had the zone been solid, the crate would have
    // stopped on its top at y = 2, with its centre at 2.5.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(crateLog.count("tenter:zone"), 1);
    EXPECT_EQ(crateLog.count("enter:floor"), 1);
}

// Answers only the begin and end of trigger contacts, and only stays of collisions.
class EdgesOnly : public Component {
  public:
    void OnTriggerEnter(Collider&) override { log.push_back("tenter"); }
    void OnTriggerExit(Collider&) override { log.push_back("texit"); }
    void OnCollisionStay(const Collision&) override { ++stays; }
    std::vector<std::string> log;
    int stays = 0;
};

TEST(TriggerEvents, ComponentsAnsweringSomeCallsStillGetThoseBesideOthersThatAnswerTheRest) {
    // Calls a component leaves to the base versions stop reaching it; the others go on,
    // and a neighbour on the same object still gets every call.
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& zone = test::makeBox(engine, "zone", {0, 1, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    GameObject& walker = test::makeBox(engine, "walker", {-3, 1, 0}, {0.5f, 0.5f, 0.5f}, true);
    walker.getComponent<Rigidbody>()->setIsKinematic(true);
    auto& edges = walker.addComponent<EdgesOnly>();
    auto& all = walker.addComponent<EventLog>();
    // The first pass crosses the zone to the right and the second comes back, so enter and exit
    // must arrive again after the stays in between went unanswered.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 120; ++i) {
            walker.transform().Translate({pass == 0 ? 0.05f : -0.05f, 0, 0});
            engine.runFrame(kFrame);
        }
    }
    EXPECT_EQ(edges.log, (std::vector<std::string>{"tenter", "texit", "tenter", "texit"}));
    EXPECT_EQ(all.count("tenter:zone"), 2);
    EXPECT_GT(all.count("tstay:zone"), 40);
    EXPECT_FALSE(edges.answers(Component::ContactCall::TriggerStay));
    EXPECT_TRUE(edges.answers(Component::ContactCall::TriggerEnter));

    // The crate starts 0.1 above the floor and lands after about 0.14 s, which leaves some nine
    // frames of stays in the 0.3 s run.
    GameObject& crate = test::makeBox(engine, "crate", {5, 0.6f, 0}, Vec3::one(), true);
    auto& resting = crate.addComponent<EdgesOnly>();
    runSeconds(engine, 0.3);
    EXPECT_GT(resting.stays, 5) << "a collision stay answered after the unanswered enter";
}

TEST(TriggerEvents, StaticTriggerAndStaticColliderDoNotReport) {
    Engine engine;
    GameObject& zone = test::makeBox(engine, "zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& log = zone.addComponent<EventLog>();
    // The wall's centre lies inside the zone, so the two overlap from the start. Neither has a
    // Rigidbody, and that alone keeps the log empty.
    test::makeBox(engine, "wall", {0.5f, 0, 0});
    runSeconds(engine, 0.5);
    EXPECT_TRUE(log.events.empty());
}

TEST(TriggerEvents, TriggerOnAMovingBodyFollowsIt) {
    Engine engine;
    test::makeMeshFloor(engine);
    GameObject& hider = test::makeBox(engine, "hider", {0, 0.5f, 0}, Vec3::one(), true);
    hider.getComponent<Rigidbody>()->setIsKinematic(true);
    auto& sense = hider.addComponent<SphereCollider>();
    sense.setIsTrigger(true);
    sense.setRadius(2);
    auto& log = hider.addComponent<EventLog>();
    GameObject& other = test::makeBox(engine, "other", {5, 0.5f, 0}, Vec3::one(), true);
    other.getComponent<Rigidbody>()->setIsKinematic(true);
    runSeconds(engine, 0.2);
    EXPECT_EQ(log.count("tenter:other"), 0);
    EXPECT_EQ(log.count("tenter:hider"), 0) << "a body never meets its own trigger";
    // The trigger now reaches x = 5.5, past the other box's near face at 4.5, while the hider's
    // own box ends at 4. Only the trigger can have met it.
    hider.transform().setPosition({3.5f, 0.5f, 0});
    runSeconds(engine, 0.1);
    EXPECT_EQ(log.count("tenter:other"), 1);
    // The sphere dips below the floor both before and after the move, so the jump must not count
    // as a second enter.
    EXPECT_EQ(log.count("tenter:floor"), 1) << "static geometry enters a trigger on a body";
}

TEST(ContactEvents, HandlerMayDeactivateOrDestroyWhatItTouches) {
    class Smash : public Component {
      public:
        // Changes the scene from inside a contact call, so the reporting must cope with a collider
        // going away before its other contacts are handled.
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject().name() == "glass")
                engine().DestroyImmediate(c.gameObject());
            else if (c.gameObject().name() == "coin")
                c.gameObject().SetActive(false);
        }
    };
    Engine engine;
    test::makeMeshFloor(engine);
    // Wide enough, from x = -1.5 to 1.5, to come down on glass and coin together.
    GameObject& hammer = test::makeBox(engine, "hammer", {0, 3, 0}, {3, 0.5f, 1}, true);
    hammer.addComponent<Smash>();
    GameObject& glass = test::makeBox(engine, "glass", {-1, 0.5f, 0});
    GameObject& coin = test::makeBox(engine, "coin", {1, 0.5f, 0});
    auto& coinLog = coin.addComponent<EventLog>();
    // The plain reference is no use once the glass is destroyed; the Ref tests false instead.
    Ref<GameObject> glassRef(glass);
    runSeconds(engine, 1.5);
    EXPECT_FALSE(glassRef);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(coinLog.count("enter:hammer"), 0) << "inactive objects get no calls";
    EXPECT_NEAR(hammer.transform().position().y, 0.25f, 0.05f) << "fell on to the floor";
}

}  // namespace
}  // namespace icetag
