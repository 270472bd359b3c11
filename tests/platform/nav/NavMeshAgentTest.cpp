/*
 * Walks NavMeshAgents over small test arenas and checks where they go, how fast, and who moves the
 * object at a given time. The fixture builds a navigation mesh, hands it to the engine's
 * NavigationWorld and creates agents; runUntil then steps frames until a condition holds or time
 * runs out, optionally recording the track. Tests judge routes by where that track crosses, and
 * switch agents, obstacles and rigid bodies on and off along the way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestArena.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;

class NavAgentTest : public ::testing::Test {
  protected:
    void useArena(const TriangleMesh& arena) {
        engine.service<NavigationWorld>().setNavMesh(test::buildMesh(arena));
    }
    NavMeshAgent& makeAgent(const Vec3& at) {
        GameObject& o = engine.CreateObject("agent");
        // Placed before the agent is added, so that the agent starts from this position.
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }
    // Runs frames until `done` holds or `seconds` pass; records the track.
    bool runUntil(double seconds, const std::function<bool()>& done,
                  NavMeshAgent* track = nullptr) {
        // The condition is checked after each frame, not before the first. A condition that is
        // never true turns this into a plain wait for the given time.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.runFrame(kFrame);
            if (track) trackPoints.push_back(track->transform().position());
            if (done()) return true;
        }
        return false;
    }
    Engine engine;
    // Grows over successive runs; a test that wants only its latest walk must clear it first.
    std::vector<Vec3> trackPoints;
};

TEST_F(NavAgentTest, ReachesADestinationAroundAWallAndStops) {
    useArena(test::wallArena());
    NavMeshAgent& agent = makeAgent({0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // The path may be ready at once or still being worked out, and either will do.
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(runUntil(
        15, [&] { return distance(agent.transform().position(), goal) < 0.15f; }, &agent));
    EXPECT_GT(std::abs(test::crossingX(trackPoints)), 6.0f) << "walked round the wall's end";
    for (const Vec3& p : trackPoints) EXPECT_NEAR(p.y, 0, 0.3f);
    // The walk is about 15 units at 3.5 per second.
    EXPECT_LT(trackPoints.size() * kFrame, 7.0);

    runUntil(1, [] { return false; });
    EXPECT_LT(distance(agent.transform().position(), goal), 0.15f);
    EXPECT_LT(agent.velocity().length(), 0.05f) << "stopped";
    EXPECT_LT(agent.remainingDistance(), 0.15f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(NavAgentTest, WalksAtItsSpeedFacingWhereItGoesAndHonoursStopped) {
    useArena(test::wallArena());
    NavMeshAgent& agent = makeAgent({-8, 0, -8});
    agent.setSpeed(2);
    // High enough to reach speed 2 in 0.02 s, so two seconds cover about 4 units: from x = -8 to
    // -4, with 12 left to x = 8.
    agent.setAcceleration(100);
    agent.SetDestination({8, 0, -8});
    runUntil(2, [] { return false; });
    const Vec3 p = agent.transform().position();
    EXPECT_NEAR(p.x, -4, 0.3f) << "2 units per second";
    EXPECT_NEAR(p.z, -8, 0.1f);
    EXPECT_GT(agent.transform().forward().x, 0.95f);
    EXPECT_NEAR(agent.remainingDistance(), 12, 0.3f);

    agent.setIsStopped(true);
    // Time to brake before the resting position is noted.
    runUntil(0.2, [] { return false; });
    const Vec3 held = agent.transform().position();
    runUntil(1, [] { return false; });
    EXPECT_LT(distance(agent.transform().position(), held), 1e-3f);
    agent.setIsStopped(false);
    runUntil(1, [] { return false; });
    EXPECT_GT(agent.transform().position().x, held.x + 1.5f);

    engine.time().setTimeScale(0);
    const Vec3 paused = agent.transform().position();
    runUntil(1, [] { return false; });
    EXPECT_EQ(agent.transform().position(), paused);
}

TEST_F(NavAgentTest, SwitchingAnObstacleOnReroutesTheAgent) {
    useArena(test::twoGapArena());
    GameObject& door = engine.CreateObject("door");
    door.transform().setPosition({5, 1, 0});
    auto& obstacle = door.addComponent<NavMeshObstacle>();
    obstacle.setSize({3, 2, 1});
    // The box spans x = 3.5 to 6.5 around the door. Switched off, it leaves the right gap open for
    // the first walk.
    obstacle.setEnabled(false);

    NavMeshAgent& first = makeAgent({2, 0, -5});
    first.SetDestination({2, 0, 5});
    ASSERT_TRUE(runUntil(
        10, [&] { return first.transform().position().z > 4.8f; }, &first));
    EXPECT_GT(test::crossingX(trackPoints), 3.5f) << "the right gap while the door is open";

    first.Warp({2, 0, -5});
    EXPECT_NEAR(first.transform().position().z, -5, 0.01f);
    first.SetDestination({2, 0, 5});
    // Drops the first walk's points, which would otherwise count towards the crossing checked
    // below.
    trackPoints.clear();
    runUntil(
        0.5, [] { return false; }, &first);  // heading right...
    obstacle.setEnabled(true);               // ...when the door shuts
    ASSERT_TRUE(runUntil(
        15,
        [&] {
            return distance(first.transform().position(), {2, 0, 5}) < 0.15f;
        },
        &first));
    EXPECT_LT(test::crossingX(trackPoints), -3.5f) << "turned back to the left gap";
}

TEST_F(NavAgentTest, DisabledAgentStaysPutWhilePhysicsMovesItsBody) {
    TriangleMesh arena = test::wallArena();
    useArena(arena);
    GameObject& floor = engine.CreateObject("floor");
    // The same triangles serve as physics floor and navigation mesh, so the body lands at the
    // height where the agent walks.
    floor.addComponent<MeshCollider>().setMesh(std::make_shared<TriangleMesh>(arena));

    GameObject& hider = engine.CreateObject("hider");
    hider.transform().setPosition({-5, 0, -5});
    auto& capsule = hider.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 1, 0});
    capsule.setRadius(0.4f);
    auto& rb = hider.addComponent<Rigidbody>();
    // Kinematic while the agent drives the object, so that physics doesn't move it too.
    rb.setIsKinematic(true);
    rb.setFreezeRotation(true);
    auto& agent = hider.addComponent<NavMeshAgent>();
    agent.SetDestination({5, 0, -5});
    runUntil(0.5, [] { return false; });
    ASSERT_GT(hider.transform().position().x, -4.5f) << "walking";

    // Knocked down: the agent lets go and the body flies.
    agent.setEnabled(false);
    // The agent is off before physics takes over; a kinematic body wouldn't be carried by the
    // velocity set next.
    rb.setIsKinematic(false);
    rb.setVelocity({0, 4, -2});
    EXPECT_FALSE(agent.SetDestination({-8, 0, 8})) << "commands to a disabled agent do nothing";
    agent.setIsStopped(true);
    // Still false, as the setter did nothing on a disabled agent.
    EXPECT_FALSE(agent.isStopped());
    const float x = hider.transform().position().x;
    runUntil(0.3, [] { return false; });
    // With gravity near 9.8, 0.3 s at 4 upwards gives about 1.2 - 0.44 = 0.76.
    EXPECT_GT(hider.transform().position().y, 0.5f) << "in the air, moved by physics only";
    EXPECT_NEAR(hider.transform().position().x, x, 0.05f);
    runUntil(2, [] { return false; });
    const Vec3 landed = hider.transform().position();
    EXPECT_NEAR(landed.y, 0, 0.05f);
    EXPECT_LT(landed.z, -6.0f);
    runUntil(0.5, [] { return false; });
    EXPECT_LT(distance(hider.transform().position(), landed), 0.02f);

    // Back on its feet it walks from where it landed, with no path until told.
    rb.setIsKinematic(true);
    agent.setEnabled(true);
    EXPECT_FALSE(agent.hasPath());
    // No destination survives the disabling, so the agent has to stay where it landed until it
    // gets a new one.
    runUntil(0.3, [] { return false; });
    EXPECT_LT(distance(hider.transform().position(), landed), 0.05f);
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    ASSERT_TRUE(runUntil(8, [&] {
        return distance(hider.transform().position(), {5, 0, -5}) < 0.15f;
    }));
}

TEST_F(NavAgentTest, AgentFollowsItsObjectWhenCodeMovesIt) {
    useArena(test::wallArena());
    NavMeshAgent& agent = makeAgent({-5, 0, -5});
    agent.SetDestination({-5, 0, -8});
    runUntil(0.2, [] { return false; });
    agent.transform().setPosition({5, 0.8f, 5});  // a respawn, slightly above the floor
    runUntil(0.1, [] { return false; });
    // The move doesn't cancel the destination: the agent drops from 0.8 to the mesh and sets off
    // from there.
    EXPECT_NEAR(agent.transform().position().y, 0, 0.05f) << "put back on the mesh";
    EXPECT_LT(agent.transform().position().z, 5.0f) << "heading for its destination again";
    ASSERT_TRUE(runUntil(10, [&] {
        return distance(agent.transform().position(), {-5, 0, -8}) < 0.15f;
    }));
}

TEST_F(NavAgentTest, PathQueryThroughTheService) {
    auto& nav = engine.service<NavigationWorld>();
    // Without a mesh the query reports Invalid rather than throwing.
    EXPECT_EQ(nav.CalculatePath({0, 0, -5}, {0, 0, 5}).status, NavPathStatus::Invalid);
    NavMeshAgent& early = makeAgent({0, 0, -5});
    EXPECT_FALSE(early.SetDestination({0, 0, 5})) << "no mesh yet";
    useArena(test::wallArena());
    EXPECT_TRUE(early.isOnNavMesh()) << "joins when the mesh arrives";
    NavPath path = nav.CalculatePath({0, 0, -5}, {0, 0, 5});
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Start, end and at least one bend round the wall.
    EXPECT_GE(path.corners.size(), 3u);
}

}  // namespace
}  // namespace icetag
