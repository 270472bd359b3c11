#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "match/QualifiedBadge.h"
#include "meta/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

// The real main scene, its lobby opened and run until the first stage's play begins.
GameController& firstStageInPlay(Engine& engine) {
    testing::BootMainScene(engine);
    GameController& d = *GameController::instance();
    d.OnClickHide();
    testing::RunFramesUntil(
        engine, [&] { return d.game_started; }, 60);
    return d;
}

// On the real main scene: the characters are placed on their platforms in roster order, and
// the next stage opens with exactly the qualified ones, in their order.
TEST(KnockOutTransition, TheNextStageKeepsExactlyTheQualifiedInRosterOrder) {
    Engine engine(2);
    GameController& d = firstStageInPlay(engine);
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
        // Who goes on and who falls reads off the platforms and the caption.
        EXPECT_EQ(cubes[i]->getComponent<MeshRenderer>()->material.colour,
                  i % 2 == 0 ? FallingPlayers::kThroughColour : FallingPlayers::kFallingColour)
            << "platform " << i;
    }
    ASSERT_TRUE(d.fallingPlayers->caption);
    EXPECT_TRUE(d.fallingPlayers->caption->gameObject().activeInHierarchy());
    EXPECT_EQ(d.fallingPlayers->caption->text(), "10 GO THROUGH ON GOLD \u2022 10 FALL");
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
    GameController& d = firstStageInPlay(engine);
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

// Running diagonally in a stage, the camera keeps its bearing: up on the stick stays up on the
// screen.
TEST(KnockOutCamera, KeepsItsBearingWhileThePlayerRunsDiagonally) {
    Engine engine(5);
    GameController& d = firstStageInPlay(engine);
    ASSERT_TRUE(d.game_started);
    const auto bearing = [&] {
        const Vec3 ahead = Camera::main(engine)->view().rotation * Vec3{0, 0, 1};
        const Vec2 flat{ahead.x, ahead.z};
        return flat * (1 / flat.length());
    };
    const Vec2 before = bearing();
    Vec2 stick;
    engine.setInputFeeder([&stick](Input& input) { input.setStickOverride(stick); });
    for (const Vec2 towards : {Vec2{0.7f, 0.7f}, Vec2{-0.7f, 0.7f}}) {
        stick = towards;
        testing::RunFrames(engine, 100);
        if (!d.game_started) break;
        const Vec2 now = bearing();
        EXPECT_GT(now.x * before.x + now.y * before.y, 0.999f)
            << "turned while running towards " << stick.x << ", " << stick.y;
    }
}

}  // namespace
}  // namespace icetag
