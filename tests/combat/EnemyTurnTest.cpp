/*
 * Checks whom the seeker chases, when it catches the player and how its ice bowl is thrown and
 * dodged. SeekerScene builds the engine, a GameController with two spawn points and the player.
 * Hiders that should be chased have to be added before seeker() is called, because that call runs
 * the frames in which the seeker takes its one snapshot of candidates. Tests then move characters
 * by hand, step frames and read nearest_player, is_freezed and the count; throw tests also follow
 * ice_bowl_time and the time scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/SeekerProjectile.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::RunFrames;

constexpr float kSlowMotion = 0.25f;

// A seeker on open ground with the player and a few hiders placed by hand. It has no agent,
// so everybody stays where the test puts them and only the seeker's choices are seen.
struct SeekerScene {
    SeekerScene() : engine(3) {
        engine.trace().keepInMemory(true);
        Engine::BuildScope scope(engine);
        director = &engine.CreateObject("GameController").addComponent<GameController>();
        director->spawn_points = {&engine.CreateObject("spawn_a"), &engine.CreateObject("spawn_b")};
        director->spawn_points[0]->transform().setPosition({-10, 0, 0});
        director->spawn_points[1]->transform().setPosition({10, 0, 0});

        player = &engine.CreateObject("Player");
        player->setTag("Player");
        state = &player->addComponent<PlayerManager>();
        state->ice_box = &engine.CreateObject("ice_box", player);
        state->ice_box->SetActive(false);
        movement = &player->addComponent<PlayerMovement>();
        movement->tap_to_dodge = &engine.CreateObject("tap_to_dodge").addComponent<Text>();
        player->transform().setPosition({0, 0, 5});
    }

    GameObject& hider(const std::string& name, Vec3 at) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject(name);
        o.setTag("AI");
        // Switched off so the hider does nothing by itself; the component stays for its is_freezed
        // flag.
        o.addComponent<EnemyManager>().setEnabled(false);
        o.transform().setPosition(at);
        return o;
    }

    // The seeker at the origin, past its first second: it has taken its snapshot. Its bowl
    // stays where it is thrown unless `flyingBowl`.
    EnemyTurn& seeker(bool flyingBowl = false) {
        {
            Engine::BuildScope scope(engine);
            GameObject& o = engine.CreateObject("Seeker");
            turn = &o.addComponent<EnemyTurn>();
            turn->time_scale_for_attack = kSlowMotion;
            // Captures by value, since the function is called long after seeker() has returned.
            turn->ice_bowl = [flyingBowl](Engine& e) -> GameObject& {
                GameObject& bowl = e.CreateObject("SeekerIceBowl");
                if (flyingBowl) bowl.addComponent<SeekerProjectile>().speed = 6;
                return bowl;
            };
        }
        // The throw tests rely on this number: 62 frames move ice_bowl_time from 1 to 63.
        RunFrames(engine, 62);
        return *turn;
    }

    int frozenCount() const { return director->total_ai_freezed_num; }

    Engine engine;
    // The pointers own nothing; turn stays null until seeker() is called.
    GameController* director = nullptr;
    GameObject* player = nullptr;
    PlayerManager* state = nullptr;
    PlayerMovement* movement = nullptr;
    EnemyTurn* turn = nullptr;
};

// Gives each TEST_F its own scene with the members in direct reach. The table tests use TEST under
// other suite names, as gtest does not allow TEST and TEST_F in one suite, and build a scene per
// case.
class Seeker : public ::testing::Test, protected SeekerScene {};

TEST(SeekerCatch, CatchesThePlayerOnlyCloserThanThreeTenths) {
    struct Case {
        float gap;
        bool caught;
    };
    for (const Case c : {Case{0.29f, true}, Case{0.3f, false}, Case{0.31f, false}}) {
        SeekerScene fresh;
        EnemyTurn& s = fresh.seeker();
        fresh.player->transform().setPosition({c.gap, 0, 0});
        RunFrames(fresh.engine, 1);
        EXPECT_EQ(fresh.state->is_freezed, c.caught) << "gap " << c.gap;
        EXPECT_EQ(fresh.state->ice_box->activeSelf(), c.caught) << "gap " << c.gap;
        EXPECT_EQ(fresh.frozenCount(), c.caught ? 1 : 0) << "gap " << c.gap;
        // Caught, it heads for one of the spawn points instead.
        if (c.caught) {
            ASSERT_TRUE(s.nearest_player);
            // Both spawn points are ten units from the origin, where the seeker stands, so either
            // is accepted.
            EXPECT_TRUE(s.nearest_player.get() == fresh.director->spawn_points[0].get() ||
                        s.nearest_player.get() == fresh.director->spawn_points[1].get());
        }
    }
}

TEST_F(Seeker, ChasesButNeverCatchesHidersAndCountsACatchOnce) {
    GameObject& near = hider("AI_near", {0.05f, 0, 0});
    EnemyTurn& s = seeker();
    EXPECT_EQ(s.nearest_player.get(), &near);
    EXPECT_EQ(frozenCount(), 0);

    // 0.2 is inside the catch distance of 0.3, but the hider at 0.05 is still the nearest; at 0.04
    // the player is.
    player->transform().setPosition({0, 0, 0.2f});
    RunFrames(engine, 1);
    EXPECT_FALSE(state->is_freezed) << "only the nearest is caught, and the hider is nearer";
    player->transform().setPosition({0, 0, 0.04f});
    RunFrames(engine, 1);
    EXPECT_TRUE(state->is_freezed);
    RunFrames(engine, 30);
    EXPECT_EQ(frozenCount(), 1) << "a frozen player is no longer a candidate";
}

TEST_F(Seeker, TiesKeepTheEarlierCandidateAndTheSnapshotIsFinal) {
    hider("AI_tie", {-5, 0, 0});  // as far as the player, at (0, 0, 5)
    EnemyTurn& s = seeker();
    EXPECT_EQ(s.nearest_player.get(), player) << "the player comes first in the snapshot";
    ASSERT_EQ(s.enemies_in_radar.size(), 2u);

    // One unit away, closer than both candidates, which are five away, so only the snapshot keeps
    // it out.
    GameObject& late = hider("AI_late", {0, 0, 1});
    RunFrames(engine, 5);
    EXPECT_EQ(s.enemies_in_radar.size(), 2u);
    EXPECT_EQ(s.nearest_player.get(), player) << "a character made later is never chased";
    (void)late;
}

TEST_F(Seeker, WithNobodyLeftItKeepsItsLastTarget) {
    GameObject& only = hider("AI_only", {3, 0, 0});
    EnemyTurn& s = seeker();
    ASSERT_EQ(s.nearest_player.get(), &only);
    only.getComponent<EnemyManager>()->is_freezed = true;
    state->is_freezed = true;
    RunFrames(engine, 10);
    EXPECT_EQ(s.nearest_player.get(), &only);
}

TEST_F(Seeker, ThrowsEveryFiveThousandFramesInSlowMotionUntilTheDodge) {
    player->transform().setPosition({0, 0, 20});
    EnemyTurn& s = seeker();
    // 62 frames have run since creation; the count started at 1.
    RunFrames(engine, 5000 - 1 - 62);
    EXPECT_FALSE(s.thrown);
    // 1 at the start, 62 frames in seeker() and 4937 here make 5000; the throw follows in the next
    // frame.
    EXPECT_FLOAT_EQ(s.ice_bowl_time, 5000);
    RunFrames(engine, 1);
    EXPECT_TRUE(s.thrown);
    EXPECT_TRUE(movement->attacked);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), kSlowMotion);
    EXPECT_FLOAT_EQ(s.ice_bowl_time, 1);
    ASSERT_NE(engine.Find("SeekerIceBowl"), nullptr);

    // While the throw is out the clock runs on, but no second throw comes.
    RunFrames(engine, 5000);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), kSlowMotion);
    // The bowl of this scene does not fly, so the dodge is what ends the throw: it restores time,
    // clears thrown and sets the count back to 1.
    movement->Dodge();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    EXPECT_FALSE(s.thrown);
    EXPECT_FLOAT_EQ(s.ice_bowl_time, 1);
}

TEST_F(Seeker, AFrozenPlayerAtFrameFiveThousandWaitsForTheNextMultiple) {
    player->transform().setPosition({0, 0, 20});
    EnemyTurn& s = seeker();
    state->is_freezed = true;
    // 1 + 62 + 4938 is 5001, so the count has gone past 5000 while the player was frozen, without
    // being set back.
    RunFrames(engine, 5000 - 62);
    EXPECT_FALSE(s.thrown);
    state->is_freezed = false;
    // 5001 + 4999 is 10000, the next multiple; the throw comes one frame later.
    RunFrames(engine, 4999);
    EXPECT_FALSE(s.thrown);
    RunFrames(engine, 1);
    EXPECT_TRUE(s.thrown);
}

TEST(SeekerBowl, FreezesAPlayerWhoDoesNotDodgeAndSparesOneWhoDoes) {
    struct Case {
        float gap;
        int dodgeAfterFrames;  // negative: never
        bool frozen;
    };
    // A bowl thrown from right beside the player cannot hit before the player can react.
    for (const Case c : {Case{4, -1, true}, Case{4, 30, false}, Case{0.5f, 50, false}}) {
        SeekerScene fresh;
        fresh.player->transform().setPosition({0, 0, c.gap});
        EnemyTurn& s = fresh.seeker(true);
        // Puts the count at the throwing value, so one frame is enough instead of thousands.
        s.ice_bowl_time = 5000;
        RunFrames(fresh.engine, 1);
        ASSERT_TRUE(s.thrown);
        if (c.dodgeAfterFrames >= 0) {
            RunFrames(fresh.engine, c.dodgeAfterFrames);
            // What the hop does, without the hop's wait.
            fresh.movement->attacked = false;
            fresh.movement->Dodge();
        }
        // Long enough for the bowl either to hit or to miss; both endings must restore normal time
        // and clear attacked and thrown.
        RunFrames(fresh.engine, 240);
        const std::string name = "gap " + std::to_string(c.gap);
        EXPECT_EQ(fresh.state->is_freezed, c.frozen) << name;
        EXPECT_FLOAT_EQ(fresh.engine.time().timeScale(), 1) << name;
        EXPECT_FALSE(fresh.movement->attacked) << name;
        EXPECT_FALSE(s.thrown) << name;
    }
}

}  // namespace
}  // namespace icetag
