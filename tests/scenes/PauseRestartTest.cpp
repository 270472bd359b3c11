#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFramesUntil;
using State = GameController::GameState;

// Inactive buttons are searched too, which the check on a hidden seek_btn relies on. An unknown
// name throws, so callers can use the reference without a null check.
Button& buttonNamed(Engine& engine, const char* name) {
    for (Button* b : engine.FindObjectsOfType<Button>(true))
        if (b->gameObject().name() == name) return *b;
    throw std::runtime_error(std::string("no button ") + name);
}

// A paused match left through the pause panel: restart comes back to the same arena and level
// counting down at normal speed; home comes back to the home screen.
TEST(PauseRestart, RestartReplaysTheSameLevelAndHomeGoesHome) {
    for (const char* control : {"restart_btn", "pause_home_btn"}) {
        Engine engine(4);
        engine.service<StoredSettingsService>().SetInt("Levels", 3);
        engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
        testing::BootMainScene(engine);
        GameController* director = GameController::instance();
        director->OnClickSeek();
        engine.runFrame(kFrame);
        // The argument is a zero-based index: 2 here comes back later as spawnLevelIndex 2 and
        // current_level 3.
        director->StageSelect(2);
        RunFramesUntil(
            engine, [&] { return director->game_started; }, 10);
        buttonNamed(engine, "pause_icon").Click();
        // Time must really be stopped here, or the later check for a scale of 1 would pass without
        // any resume.
        ASSERT_EQ(engine.time().timeScale(), 0);
        buttonNamed(engine, control).Click();
        ASSERT_TRUE(engine.sceneLoadPending()) << control << ": no reload";
        RunFramesUntil(
            engine, [&] { return !engine.sceneLoadPending(); }, 2);
        director = GameController::instance();
        engine.runFrame(kFrame);
        EXPECT_EQ(engine.time().timeScale(), 1) << control;

        const bool restart = std::string(control) == "restart_btn";
        EXPECT_EQ(director->count_down_started, restart) << control;
        EXPECT_EQ(buttonNamed(engine, "seek_btn").gameObject().activeSelf(), !restart) << control;
        if (!restart) continue;
        EXPECT_EQ(director->game_state, State::Seek);
        EXPECT_EQ(director->spawnLevelIndex, 2);
        EXPECT_EQ(director->current_level, 3);
        EXPECT_EQ(director->count_down_text->text(), "3");
        EXPECT_FALSE(director->loadingStageCanvas->enabled()) << "no stop at the arena list";
        // The count starts at "3", yet play begins about 4 s later; the tolerance is four frames.
        EXPECT_NEAR(RunFramesUntil(
                        engine, [&] { return director->game_started; }, 10),
                    4, 4 * kFrame);
    }
}

// The results' PLAY AGAIN, after a won and after a lost level: the same level in the same
// arena, counting down from a freshly loaded scene, though a win has stored the next level.
TEST(PauseRestart, ResultsPlayAgainReplaysTheLevelJustPlayed) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Engine engine(4);
        auto& stored = engine.service<StoredSettingsService>();
        stored.SetInt("Levels", 3);
        stored.SetInt("Classic Tut Played", 1);
        stored.SetInt("Customization", 0);
        testing::BootMainScene(engine);
        GameController* director = GameController::instance();
        director->OnClickSeek();
        engine.runFrame(kFrame);
        director->StageSelect(2);
        RunFramesUntil(
            engine, [&] { return director->game_started; }, 10);
        if (win)
            director->total_ai_freezed_num = director->currentLevel()->no_of_AI;
        else
            director->total_time_left = 0;
        Button& again = buttonNamed(engine, win ? "play_again_btn" : "replay_btn");
        RunFramesUntil(
            engine, [&] { return again.reachable(); }, 15);
        ASSERT_TRUE(again.reachable());
        EXPECT_EQ(stored.GetInt("Levels"), win ? 4 : 3);
        again.Click();
        ASSERT_TRUE(engine.sceneLoadPending());
        RunFramesUntil(
            engine, [&] { return !engine.sceneLoadPending(); }, 2);
        director = GameController::instance();
        engine.runFrame(kFrame);
        EXPECT_EQ(director->game_state, State::Seek);
        EXPECT_EQ(director->spawnLevelIndex, 2);
        EXPECT_EQ(director->current_level, 3);
        EXPECT_TRUE(director->count_down_started);
        EXPECT_FALSE(director->loadingStageCanvas->enabled()) << "no stop at the arena list";
    }
}

}  // namespace
}  // namespace icetag
