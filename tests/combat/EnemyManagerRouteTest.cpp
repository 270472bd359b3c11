/*
 * Steps through the cycle a hider repeats in KnockOut: run to the first point of a route, taunt,
 * rest, wait for the player, run the route, take a new one. The stages show in
 * going_to_first_point, reached_first_point and move_to_point, which the tests watch while
 * stepping frames. WaitingHider plays the cycle up to the wait, so later stages can be tested from
 * there. Two indices are in play: a record's current_point picks the place to wait, the hider's
 * own current_point the target of the run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/PlayerArenaFixture.h"

namespace icetag {
namespace {

using testing::PlayerArena;
using Mode = GameController::GameState;

// Height is left out, so only the horizontal place of a destination is compared.
float groundDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// Four five-point routes along x, one per row of z, two units between points.
std::vector<std::vector<Vec3>> fivePointRoutes() {
    std::vector<std::vector<Vec3>> routes;
    // Rows sit at z -6, -2, 2 and 6, points at x -4 to 4; route 1, point 3 is therefore (2, 0,
    // -2).
    for (int r = 0; r < 4; ++r) {
        std::vector<Vec3> points;
        for (int i = 0; i < 5; ++i)
            points.push_back({-4.0f + 2.0f * static_cast<float>(i), 0, -6.0f + 4.0f * r});
        routes.push_back(points);
    }
    return routes;
}

// Reads the route the hider is on now, so the same index may give another place once a new route
// is taken. The index must be within that route.
Vec3 wayPoint(const EnemyManager& ai, int index) {
    return ai.spawn_points[static_cast<size_t>(ai.current_spawn_point)]
        .points[static_cast<size_t>(index)]
        ->transform()
        .position();
}

// A hider waiting at the first point of its route, the player far away.
struct WaitingHider {
    PlayerArena arena{PlayerArena::Options{.playerAt = {-40, 0, 40}, .kinematicPlayer = true}};
    PlayerArena::Hider h;

    explicit WaitingHider(int firstPointIndex = 0) {
        arena.setRoutes(fivePointRoutes());
        h = arena.addHider("hider", {0, 0, 12});
        // The route is not known beforehand, so every record gets the same first point.
        for (auto& record : h.ai->spawn_points) record.current_point = firstPointIndex;
        arena.startPlay(Mode::KnockOut);
        EXPECT_TRUE(arena.runUntil([&] { return h.ai->reached_first_point; }, 8.0));
    }

    // Measured from where the hider stands at this moment; call it again if the hider has moved.
    void placePlayer(float distanceAlongX) {
        arena.player.root->transform().setPosition(h.root->transform().position() +
                                                   Vec3{distanceAlongX, 0, 0});
    }
};

TEST(EnemyManagerRoute, HeadsForTheRecordsFirstPointAndTauntsThere) {
    PlayerArena arena(PlayerArena::Options{.playerAt = {-40, 0, 40}, .kinematicPlayer = true});
    arena.setRoutes(fivePointRoutes());
    PlayerArena::Hider h = arena.addHider("hider", {0, 0, 12});
    for (auto& record : h.ai->spawn_points) record.current_point = 2;
    arena.startPlay(Mode::KnockOut);

    arena.runSeconds(0.4);
    EXPECT_FALSE(h.ai->going_to_first_point);  // the cycle starts 0.5 s after the first frame
    arena.runSeconds(0.2);
    ASSERT_TRUE(h.ai->going_to_first_point);
    EXPECT_EQ(h.ai->current_point, 0);
    // Both parameters are -1 while running and are set to 0 or 1 on arrival; either value passes
    // below.
    EXPECT_EQ(h.animator->GetFloat("Taunt"), -1);
    EXPECT_EQ(h.animator->GetFloat("Run"), -1);
    EXPECT_LT(groundDistance(h.agent->destination(), wayPoint(*h.ai, 2)), 0.01f);

    ASSERT_TRUE(arena.runUntil([&] { return !h.ai->going_to_first_point; }, 6.0));
    EXPECT_LT(distance(h.root->transform().position(), wayPoint(*h.ai, 2)), 3.0f);
    EXPECT_TRUE(h.agent->isStopped());
    for (const char* parameter : {"Taunt", "Run"}) {
        const float v = h.animator->GetFloat(parameter);
        EXPECT_TRUE(v == 0 || v == 1) << parameter << " " << v;
    }
    // Resting half a second, then waiting.
    EXPECT_FALSE(h.ai->reached_first_point);
    arena.runSeconds(0.45);
    EXPECT_FALSE(h.ai->reached_first_point);
    arena.runSeconds(0.1);
    EXPECT_TRUE(h.ai->reached_first_point);
    EXPECT_FALSE(h.ai->move_to_point);
}

TEST(EnemyManagerRoute, AWaitingHiderFacesThePlayerAndRunsOnlyWithinThirtyUnits) {
    WaitingHider w;
    // Exactly 30 is not within range; 29.9 is.
    w.placePlayer(30);
    w.arena.runFrames(10);
    EXPECT_TRUE(w.h.ai->reached_first_point);
    EXPECT_FALSE(w.h.ai->move_to_point);
    const Vec3 forward = w.h.root->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-3);
    EXPECT_NEAR(forward.y, 0, 1e-3);

    w.placePlayer(29.9f);
    w.arena.runFrames(1);
    EXPECT_FALSE(w.h.ai->reached_first_point);
    EXPECT_TRUE(w.h.ai->move_to_point);
}

TEST(EnemyManagerRoute, RunsAFivePointRouteToItsLastPointThenTakesANewRoute) {
    WaitingHider w;
    EnemyManager& ai = *w.h.ai;
    // Saved because current_spawn_point may name the next route by the time the loop ends.
    const int route = ai.current_spawn_point;
    w.placePlayer(20);
    w.arena.runFrames(1);
    ASSERT_TRUE(ai.move_to_point);

    std::vector<int> targets;  // way-point indices given as destination, in order
    int framesAtLast = 0;
    for (int frame = 0; frame < 600; ++frame) {
        w.arena.runFrames(1);
        if (!ai.move_to_point) break;
        const int target = ai.current_point;
        // Repeats in a row are folded, so the list shows the order of points, not the frames spent
        // on each.
        if (targets.empty() || targets.back() != target) targets.push_back(target);
        EXPECT_LT(groundDistance(w.h.agent->destination(), wayPoint(ai, target)), 0.01f);
        EXPECT_EQ(w.h.animator->GetFloat("Run"), -1);
        if (target == 4) ++framesAtLast;
    }
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 2, 3, 4}));
    // The route is over as soon as the last point is the target, before arriving there.
    EXPECT_EQ(framesAtLast, 1);
    EXPECT_GT(groundDistance(
                  w.h.root->transform().position(),
                  ai.spawn_points[static_cast<size_t>(route)].points[4]->transform().position()),
              0.5f);

    w.arena.runFrames(1);
    EXPECT_TRUE(ai.going_to_first_point);
    EXPECT_EQ(ai.current_point, 0);
    EXPECT_FALSE(w.h.agent->isStopped());
    EXPECT_LT(groundDistance(w.h.agent->destination(), wayPoint(ai, 0)), 0.01f);
}

TEST(EnemyManagerRoute, ResetPointsTakesTheDirectorsFirstFourRoutes) {
    PlayerArena arena;
    // The last log line is read below, so logging has to be on before ResetPoints runs.
    arena.engine.debugLog().setEnabled(true);
    arena.setRoutes(fivePointRoutes());
    PlayerArena::Hider h = arena.addHider("hider", {0, 0, 12});
    EnemyManager& ai = *h.ai;
    GameObject& own = arena.engine.CreateObject("own_point");
    // A fifth record, past the director's four, to show that a reset leaves it alone.
    ai.spawn_points.push_back({{own}, 0});
    // Only the points of a record are replaced; this index has to survive.
    ai.spawn_points[1].current_point = 3;

    ai.ResetPoints();
    for (size_t r = 0; r < 4; ++r) {
        ASSERT_EQ(ai.spawn_points[r].points.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(ai.spawn_points[r].points[i], arena.director->way_points[r].points[i]);
    }
    EXPECT_EQ(ai.spawn_points[1].current_point, 3);
    ASSERT_EQ(ai.spawn_points[4].points.size(), 1u);
    EXPECT_EQ(ai.spawn_points[4].points[0], &own);
    EXPECT_GE(ai.current_spawn_point, 0);
    EXPECT_LT(ai.current_spawn_point, 5);
    EXPECT_EQ(arena.engine.debugLog().lines().back().text, "Called");
}

TEST(EnemyManagerRoute, FollowingAnIcePickupPausesTheCycle) {
    WaitingHider w;
    w.arena.director->game_started = false;  // keeps the ice attack from clearing the flag
    w.h.attack->followingIcePickUp = true;
    // Ten units is well inside the thirty that would start the run, so distance is not what keeps
    // the hider waiting.
    w.placePlayer(10);
    w.arena.runFrames(20);
    EXPECT_TRUE(w.h.ai->reached_first_point);
    EXPECT_FALSE(w.h.ai->move_to_point);
}

}  // namespace
}  // namespace icetag
