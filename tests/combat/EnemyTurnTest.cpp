#include <gtest/gtest.h>

#include <string>

#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/Explode.h"
#include "combat/SeekerProjectile.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "support/FrameRun.h"
#include "support/IcePieces.h"

namespace icetag {
namespace {

using testing::RunFrames;

constexpr float kSlowMotion = 0.25f;
constexpr float kThrowEvery = 20;
constexpr int kFps = 60;

// A seeker on open ground with the player and a few hiders placed by hand. It has no agent,
// so everybody stays where the test puts them and only the seeker's choices are seen.
struct SeekerScene {
    SeekerScene() : engine(3) {
        engine.trace().keepInMemory(true);
        Engine::BuildScope scope(engine);
        director = &engine.CreateObject("GameController").addComponent<GameController>();
        // In play, with the level's clock held: the seeker throws only in play.
        director->game_started = true;
        director->time_sec = true;
        director->spawn_points = {&engine.CreateObject("spawn_a"), &engine.CreateObject("spawn_b")};
        director->spawn_points[0]->transform().setPosition({-10, 0, 0});
        director->spawn_points[1]->transform().setPosition({10, 0, 0});

        player = &engine.CreateObject("Player");
        player->setTag("Player");
        state = &player->addComponent<PlayerManager>();
        state->ice_box = &engine.CreateObject("ice_box", player);
        state->ice_box->addComponent<Explode>().cubesPerAxis = 2;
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
            turn->throw_every_seconds = kThrowEvery;
            turn->ice_bowl = [flyingBowl](Engine& e) -> GameObject& {
                GameObject& bowl = e.CreateObject("SeekerIceBowl");
                if (flyingBowl) bowl.addComponent<SeekerProjectile>().speed = 6;
                return bowl;
            };
        }
        RunFrames(engine, 62);
        return *turn;
    }

    int frozenCount() const { return director->total_ai_freezed_num; }
    // Frames until the seeker's throw is over, at most `limit`.
    int runUntilThrowOver(int limit = 20 * kFps) {
        int frames = 0;
        while (turn->thrown && frames < limit) {
            RunFrames(engine, 1);
            ++frames;
        }
        return frames;
    }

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

// A catch freezes the player and counts nothing: it is no freeze of a hider. A few seconds
// later the ice shatters and the player is free.
TEST(SeekerCatch, CatchesThePlayerOnlyCloserThanThreeTenthsForAFewSeconds) {
    struct Case {
        float gap;
        bool caught;
    };
    for (const Case c : {Case{0.29f, true}, Case{0.3f, false}, Case{0.31f, false}}) {
        SeekerScene fresh;
        EnemyTurn& s = fresh.seeker();
        fresh.player->transform().setPosition({c.gap, 0, 0});
        RunFrames(fresh.engine, 1);
        const std::string name = "gap " + std::to_string(c.gap);
        EXPECT_EQ(fresh.state->is_freezed, c.caught) << name;
        EXPECT_EQ(fresh.state->ice_box->activeSelf(), c.caught) << name;
        EXPECT_EQ(fresh.frozenCount(), 0) << name;
        if (!c.caught) continue;
        // Caught, it heads for one of the spawn points instead.
        ASSERT_TRUE(s.nearest_player);
        EXPECT_TRUE(s.nearest_player.get() == fresh.director->spawn_points[0].get() ||
                    s.nearest_player.get() == fresh.director->spawn_points[1].get());

        fresh.player->transform().setPosition({0, 0, 20});  // out of reach once thawed
        RunFrames(fresh.engine, static_cast<int>(EnemyTurn::kCaughtSeconds * kFps) - 2);
        EXPECT_TRUE(fresh.state->is_freezed) << name;
        RunFrames(fresh.engine, 3);
        EXPECT_FALSE(fresh.state->is_freezed) << name;
        EXPECT_FALSE(fresh.state->ice_box->activeSelf()) << name;
        EXPECT_GT(testing::icePieceCount(fresh.engine), 0u) << "the ice shatters";
        EXPECT_EQ(fresh.frozenCount(), 0) << name;
    }
}

TEST_F(Seeker, ChasesButNeverCatchesHidersAndCatchesAFrozenPlayerOnlyOnce) {
    GameObject& near = hider("AI_near", {0.05f, 0, 0});
    EnemyTurn& s = seeker();
    EXPECT_EQ(s.nearest_player.get(), &near);

    player->transform().setPosition({0, 0, 0.2f});
    RunFrames(engine, 1);
    EXPECT_FALSE(state->is_freezed) << "only the nearest is caught, and the hider is nearer";
    player->transform().setPosition({0, 0, 0.04f});
    RunFrames(engine, 1);
    EXPECT_TRUE(state->is_freezed);
    EXPECT_TRUE(s.IsInvoking("ThawCaughtPlayer"));
    RunFrames(engine, 30);
    EXPECT_FALSE(near.getComponent<EnemyManager>()->is_freezed);
    EXPECT_EQ(frozenCount(), 0);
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

// Out of the ice the player is shielded for the seeker's grace, although still beside it: it
// keeps walking off to a spawn point, past a hider it could chase, neither touch nor bowl
// freezes the player, its throw waits, and the body blinks. Then the player can be caught
// again.
TEST_F(Seeker, AThawedPlayerIsShieldedAndBlinksForTheGraceThenCanBeCaughtAgain) {
    MeshRenderer* body = nullptr;
    {
        Engine::BuildScope scope(engine);
        body = &engine.CreateObject("body", player).addComponent<MeshRenderer>();
    }
    GameObject& far = hider("AI_far", {30, 0, 0});
    EnemyTurn& s = seeker();
    s.catch_grace_seconds = 2;
    player->transform().setPosition({0, 0, 0.1f});
    RunFrames(engine, 1);
    ASSERT_TRUE(state->is_freezed);
    RunFrames(engine, static_cast<int>(EnemyTurn::kCaughtSeconds * kFps) + 1);
    ASSERT_FALSE(state->is_freezed);
    ASSERT_TRUE(state->shielded());
    const GameObject* retreat = s.nearest_player.get();
    EXPECT_TRUE(retreat == director->spawn_points[0].get() ||
                retreat == director->spawn_points[1].get())
        << "it walks off to a spawn point, not after the hider";
    EXPECT_FALSE(s.CatchPlayer(*state)) << "nor does its bowl freeze the player";
    s.ice_bowl_time = kThrowEvery;

    int hiddenFrames = 0, shownFrames = 0;
    const int graceFrames = static_cast<int>(s.catch_grace_seconds * kFps);
    for (int frame = 0; frame < graceFrames - 2; ++frame) {
        RunFrames(engine, 1);
        ASSERT_FALSE(state->is_freezed) << "caught in the grace, frame " << frame;
        ++(body->enabled() ? shownFrames : hiddenFrames);
        ASSERT_EQ(s.nearest_player.get(), retreat) << "frame " << frame;
    }
    EXPECT_FALSE(s.thrown) << "the throw waits for the shield to go";
    EXPECT_GT(hiddenFrames, graceFrames / 4) << "it blinks";
    EXPECT_GT(shownFrames, graceFrames / 4);

    RunFrames(engine, 4);
    EXPECT_FALSE(state->shielded());
    EXPECT_TRUE(body->enabled()) << "shown when the grace is over";
    EXPECT_TRUE(s.thrown) << "the throw held back comes now";
    s.EndThrow();
    far.getComponent<EnemyManager>()->is_freezed = true;
    RunFrames(engine, 2);
    EXPECT_TRUE(state->is_freezed) << "caught again after the grace";
}

// The throw comes after so many seconds of play, whatever the frame rate, and waits while the
// game is paused or the match is not in play.
TEST_F(Seeker, ThrowsEveryIntervalOfPlayInSlowMotionUntilTheThrowIsOver) {
    player->transform().setPosition({0, 0, 20});
    EnemyTurn& s = seeker();
    // A second of standing has passed since the seeker woke.
    engine.time().setTimeScale(0);  // paused
    RunFrames(engine, 10 * kFps);
    engine.time().setTimeScale(1);
    director->game_started = false;  // between levels
    RunFrames(engine, 30 * kFps);
    director->game_started = true;
    EXPECT_FALSE(s.thrown);
    // The seeker's first 62 frames were play too.
    RunFrames(engine, static_cast<int>(kThrowEvery * kFps) - 62 - 5);
    EXPECT_FALSE(s.thrown);
    RunFrames(engine, 10);
    EXPECT_TRUE(s.thrown);
    EXPECT_TRUE(movement->attacked);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), kSlowMotion);
    ASSERT_NE(engine.Find("SeekerIceBowl"), nullptr);

    // A bowl that never flies: no second throw while it lies there, and its removal ends the
    // throw with normal time back, although the player never tapped.
    RunFrames(engine, static_cast<int>(EnemyTurn::kBowlSeconds / kSlowMotion * kFps) - 10);
    EXPECT_TRUE(s.thrown);
    EXPECT_LT(runUntilThrowOver(), 20);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    EXPECT_FALSE(movement->attacked);
    EXPECT_FALSE(movement->tap_to_dodge->gameObject().activeSelf());
    EXPECT_LT(s.ice_bowl_time, 0.05f) << "the count starts again";
}

// Due while the player is frozen, the throw comes as soon as the player is free again.
TEST_F(Seeker, AThrowDueWhileThePlayerIsFrozenComesOnceThePlayerIsFree) {
    player->transform().setPosition({0, 0, 20});
    EnemyTurn& s = seeker();
    state->is_freezed = true;
    RunFrames(engine, static_cast<int>(kThrowEvery * kFps) + 60);
    EXPECT_FALSE(s.thrown);
    state->is_freezed = false;
    RunFrames(engine, 1);
    EXPECT_TRUE(s.thrown);
}

// Dodged, hit, missed or cut short by the level's end: every throw ends, and with it the slow
// motion. A hit freezes the player like a catch, for a few seconds and uncounted.
TEST(SeekerBowl, EveryThrowEndsWithNormalTimeBack) {
    struct Case {
        const char* name;
        float gap;
        int dodgeAfterFrames;  // negative: never
        bool hit;
        bool levelEnds = false;
    };
    // A bowl thrown from right beside the player cannot hit before the player can react, and
    // one thrown at a player out of its reach falls short.
    for (const Case c :
         {Case{"hit", 4, -1, true}, Case{"dodged", 4, 30, false},
          Case{"dodged close by", 0.5f, 50, false}, Case{"fell short", 30, -1, false},
          Case{"level over", 12, -1, false, true}}) {
        SeekerScene fresh;
        fresh.player->transform().setPosition({0, 0, c.gap});
        EnemyTurn& s = fresh.seeker(true);
        s.ice_bowl_time = kThrowEvery;
        RunFrames(fresh.engine, 1);
        ASSERT_TRUE(s.thrown) << c.name;
        if (c.dodgeAfterFrames >= 0) {
            RunFrames(fresh.engine, c.dodgeAfterFrames);
            // What the hop does, without the hop's wait.
            fresh.movement->attacked = false;
            fresh.movement->Dodge();
        }
        if (c.levelEnds) {
            RunFrames(fresh.engine, 10);
            fresh.director->level_completed = true;
        }
        // A scaled second of flight is four real ones.
        const int frames = fresh.runUntilThrowOver();
        EXPECT_LT(frames, 5 * kFps) << c.name;
        EXPECT_FLOAT_EQ(fresh.engine.time().timeScale(), 1) << c.name;
        EXPECT_FALSE(fresh.movement->attacked) << c.name;
        EXPECT_EQ(fresh.state->is_freezed, c.hit) << c.name;
        EXPECT_EQ(fresh.frozenCount(), 0) << c.name;
        RunFrames(fresh.engine, static_cast<int>(EnemyTurn::kCaughtSeconds * kFps) + 1);
        EXPECT_FALSE(fresh.state->is_freezed) << c.name << ": thawed";
    }
}

// A level won or lost puts the seeker away; the next level in its arena wakes it again, on its
// own spot, although the director still has the last level down as completed until "GO".
TEST_F(Seeker, EachLevelInItsArenaWakesItAgain) {
    EnemyTurn& s = seeker();
    s.transform().setPosition({3, 0, 3});
    director->level_completed = true;
    RunFrames(engine, 1);
    ASSERT_FALSE(s.gameObject().activeSelf());

    director->game_started = false;  // the next level is counting down
    s.gameObject().SetActive(true);
    EXPECT_EQ(s.transform().position(), Vec3{});
    EXPECT_TRUE(s.enemies_in_radar.empty()) << "it stands for a second first";
    RunFrames(engine, 62);
    EXPECT_TRUE(s.gameObject().activeSelf());
    EXPECT_EQ(s.nearest_player.get(), player);

    director->level_completed = false;
    director->game_started = true;
    s.ice_bowl_time = kThrowEvery;
    player->transform().setPosition({0, 0, 30});
    RunFrames(engine, 1);
    EXPECT_TRUE(s.thrown) << "it throws in the new level";
}

}  // namespace
}  // namespace icetag
