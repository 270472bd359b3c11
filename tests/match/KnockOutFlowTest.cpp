#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "match/QualifiedBadge.h"
#include "meta/MenuManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "support/FrameRun.h"
#include "support/KnockOutRun.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::MatchArena;
using State = GameController::GameState;

TEST(KnockOutTarget, TheNearestUnfrozenOpponentIsAimedAtWithFewOrManyEntries) {
    struct Case {
        const char* name;
        std::vector<float> distances;  // of the AIs, in roster order
        std::vector<bool> frozen;
        int expected;  // roster position of the target; -1 for none
    };
    const std::vector<Case> cases = {
        {"player alone", {}, {}, -1},
        {"the first AI is the nearest", {3, 8, 5}, {false, false, false}, 1},
        {"a closer frozen one is passed over", {3, 2, 5}, {false, true, false}, 1},
        {"a frozen first entry is passed over", {1, 9, 4}, {true, false, false}, 3},
        {"ties keep the earlier one", {4, 4}, {false, false}, 1},
        {"all frozen: nobody", {2, 3}, {true, true}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchArena arena;
        arena.startPlay(State::KnockOut);
        IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 3);
        arena.director->playerIceAttack = &player;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            IceAttack& ai =
                arena.addCharacter("ai" + std::to_string(i), {c.distances[i], 0, 0}, false, 0);
            ai.isFreezed = c.frozen[i];
        }
        arena.director->findNearPlayer = true;
        arena.director->StartRoutine(arena.director->FindNearestPlayer());
        arena.runSeconds(1.1);
        const auto& roster = arena.director->iceAttacks;
        if (c.expected < 0) {
            EXPECT_FALSE(player.targetAI);
        } else {
            EXPECT_EQ(player.targetAI.get(), roster[static_cast<size_t>(c.expected)].get());
        }
    }
}

TEST(KnockOutPickUps, AddIcePickUpSendsOnlyMiddleEntriesAndNothingBetweenStages) {
    struct Case {
        int roster;
        bool playing;
        std::vector<int> mayGetTargets;  // roster positions
    };
    for (const Case& c : {Case{20, true, {}}, Case{2, true, {1}}, Case{1, true, {}},
                          Case{0, true, {}}, Case{6, false, {}}}) {
        SCOPED_TRACE(c.roster);
        MatchArena arena;
        arena.startPlay(State::KnockOut);
        GameController& d = *arena.director;
        d.game_started = c.playing;
        d.newIcePickUp = arena.engine.CreateObject("pickup1");
        d.newIcePickUp2 = arena.engine.CreateObject("pickup2");
        for (int i = 0; i < c.roster; ++i)
            arena.addCharacter("c" + std::to_string(i), {float(i) * 3, 0, 0}, i == 0, 0);
        for (int call = 0; call < 20; ++call) d.AddIcePickUp();
        int targeted = 0;
        for (size_t i = 0; i < d.iceAttacks.size(); ++i) {
            const bool got = bool(d.iceAttacks[i]->icePickUp);
            targeted += got;
            if (c.roster == 20) {
                EXPECT_EQ(got, i >= 1 && i <= 18 ? got : false) << "entry " << i;
            } else if (!c.playing) {
                EXPECT_FALSE(got) << "a late call between stages sends nobody";
            }
        }
        if (c.roster == 20) {
            EXPECT_GT(targeted, 4);
        }
        if (c.roster == 2) {
            EXPECT_EQ(d.iceAttacks[1]->icePickUp.get(), d.newIcePickUp2.get());
        }
    }
}

TEST(KnockOutThrow, AFrozenPlayerCannotThrowAndTheKeysThrowLikeTheButton) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 3);
    GameObject& button = arena.engine.CreateObject("ice_attack_btn");
    player.iceAttackBtn = button;
    player.isFreezed = true;
    player.OnClickDash();
    EXPECT_EQ(player.iceBallsLeft, 3);
    EXPECT_TRUE(player.iceBallsUsed.empty());

    player.isFreezed = false;
    // Input given at the start of the frame, as the window or a script gives it.
    enum class Press { None, Key, Mouse } press = Press::None;
    arena.engine.setInputFeeder([&press](Input& input) {
        input.releaseKey(IceAttack::kThrowKey);
        input.releaseSecondaryMouse();
        if (press == Press::Key) input.pressKey(IceAttack::kThrowKey);
        if (press == Press::Mouse) input.pressSecondaryMouse();
        press = Press::None;
    });
    press = Press::Key;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 2) << "the throw key";
    EXPECT_FALSE(button.activeSelf()) << "the button is down for the cool-down";
    press = Press::Key;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 2) << "no throw while the button is down";
    arena.runSeconds(2);
    press = Press::Mouse;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 1) << "the right mouse button";
}

// On the real main scene: the characters are placed on their platforms in roster order, and
// the next stage opens with exactly the qualified ones, in their order.
TEST(KnockOutTransition, TheNextStageKeepsExactlyTheQualifiedInRosterOrder) {
    Engine engine(2);
    testing::BootMainScene(engine);
    GameController& d = *GameController::instance();
    d.OnClickHide();
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    ASSERT_TRUE(d.game_started);
    testing::RunFrames(engine, 60);  // every AI has appeared
    ASSERT_EQ(d.iceAttacks.size(), 20u) << "the player and 19 AIs";
    EXPECT_EQ(d.iceAttacks[0].get(), d.playerIceAttack.get());
    const int quota = d.stage[0].totalPlayersWhoCanQualify;
    std::vector<IceAttack*> through;
    for (size_t i = 0; i < d.iceAttacks.size(); ++i) {
        IceAttack& entry = *d.iceAttacks[i];
        entry.isQualified = i % 2 == 0;  // 10 of 20, the player first
        if (entry.isQualified) through.push_back(&entry);
    }
    d.totalPlayersQualified = quota;
    testing::RunFramesUntil(
        engine, [&] { return d.stageNo == 1; }, 1);
    ASSERT_EQ(d.stageNo, 1);
    testing::RunFrames(engine, 2);
    const auto& cubes = d.fallingPlayers->cubes;
    for (size_t i = 0; i < d.iceAttacks.size(); ++i) {
        const Vec3 on = d.iceAttacks[i]->transform().position();
        EXPECT_NEAR(distance(on, cubes[i]->transform().position() + Vec3{0, 0.35f, 0}), 0, 0.05f)
            << "entry " << i << " stands on platform " << i;
    }
    // Over the countdown the HUD already shows the new stage, not the last one's score.
    d.total_ai_freezed->setText("15");
    testing::RunFramesUntil(
        engine, [&] { return !d.fallingPlayers->gameObject().activeSelf(); }, 60);
    testing::RunFramesUntil(
        engine, [&] { return d.count_down_started; }, 60);
    ASSERT_TRUE(d.count_down_started);
    ASSERT_FALSE(d.game_started);
    EXPECT_EQ(d.total_ai_freezed->text(), "0");
    EXPECT_EQ(d.freeze_num->text(), std::to_string(static_cast<int>(d.stage[1].scoreToAchive)));
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    ASSERT_TRUE(d.game_started) << "the second stage began";
    testing::RunFrames(engine, 12);  // the survivors are reset one a frame
    ASSERT_EQ(d.iceAttacks.size(), through.size());
    for (size_t i = 0; i < through.size(); ++i) {
        EXPECT_EQ(d.iceAttacks[i].get(), through[i]) << "entry " << i;
        EXPECT_FALSE(d.iceAttacks[i]->isQualified) << "scores start again";
        EXPECT_EQ(d.iceAttacks[i]->myScore, 0);
    }
    EXPECT_EQ(d.spawnLevelIndex, 1);
}

// On the real main scene: the HUD says when the player has gone through the stage.
TEST(KnockOutHud, ANoteShowsOnceThePlayerHasGoneThrough) {
    Engine engine(5);
    testing::BootMainScene(engine);
    GameController& d = *GameController::instance();
    d.OnClickHide();
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    ASSERT_TRUE(d.game_started);
    const QualifiedBadge* hud = engine.FindObjectOfType<QualifiedBadge>();
    ASSERT_NE(hud, nullptr);
    const Ref<GameObject> note = hud->badge;
    ASSERT_TRUE(note);
    testing::RunFrames(engine, 2);
    EXPECT_FALSE(note->activeInHierarchy());
    d.playerIceAttack->isQualified = true;
    testing::RunFrames(engine, 2);
    EXPECT_TRUE(note->activeInHierarchy());
}

// On the real main scene: a restart from the results opens the lobby where the first one was,
// in the menu corner, with only the playing character in the roster.
TEST(KnockOutRestart, TheLobbyReopensInTheMenuCornerWithThePlayerAlone) {
    Engine engine(4);
    testing::BootMainScene(engine);
    GameController& d = *GameController::instance();
    const Vec3 waiting = d.pm->transform().position();
    d.OnClickHide();
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    ASSERT_TRUE(d.game_started);
    testing::RunFrames(engine, 60);
    d.totalPlayersQualified = d.stage[0].totalPlayersWhoCanQualify;  // a defeat
    testing::RunFramesUntil(
        engine, [&] { return d.menuManager->levelCompleteBtns->activeSelf(); }, 10);
    ASSERT_FALSE(d.mainEnv->activeSelf()) << "the arena replaced the menu corner";

    d.OnClickRestartOrDefeat();
    d.OnClickRestartAfterGame();
    testing::RunFrames(engine, 1);
    EXPECT_TRUE(d.mainEnv->activeSelf());
    for (const auto& arena : d.envLevels) EXPECT_FALSE(arena->gameObject().activeSelf());
    const Vec3 at = d.pm->transform().position();
    EXPECT_NEAR(at.z, waiting.z, 1e-3) << "out of the menu camera's view, as at first";
    ASSERT_EQ(d.iceAttacks.size(), 1u);
    EXPECT_EQ(d.iceAttacks[0].get(), d.playerIceAttack.get());
    EXPECT_EQ(d.totalPlayers, 0);
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    testing::RunFrames(engine, 60);
    EXPECT_EQ(d.iceAttacks.size(), 20u) << "a full lobby again";
}

}  // namespace
}  // namespace icetag
