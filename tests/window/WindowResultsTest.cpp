#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowResults = testing::WindowDisplayTest<>;

// The window game, drawn at 20 frames a second: the menus are pressed as a script would,
// then the player is steered into the hiders until the level is won.
TEST_F(WindowResults, AWonClassicLevelShowsTheResultsScreen) {
    AppOptions options;
    options.seed = 5;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    options.offline = true;  // no interstitial over the screens
    options.fps = 20;        // the same level for a third of the drawing
    SteppedGame game(options, testing::kToFirstClassicArena, testing::StickTowardsNearestHider);
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();

    // A moment after the first freeze the chase is in full swing: a hider in its ice box
    // beside the crowned player. The results buttons come last, 4.5 s after the results panel.
    const std::string chasePath = dir.file("chase.png");
    int64_t firstFreeze = -1;
    game.runUntil(
        [&] {
            const GameController* director = GameController::instance();
            if (firstFreeze < 0 && director && director->total_ai_freezed_num > 0)
                firstFreeze = engine.time().frameCount();
            if (firstFreeze >= 0 && engine.time().frameCount() == firstFreeze + 20) {
                EXPECT_TRUE(window->saveScreenshot(chasePath));
                testing::KeepScreenshot(chasePath);
            }
            return game.shown("levelCompleteBtns");
        },
        150);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_TRUE(game.shown("levelCompleteBtns")) << "the steering did not win level 1";

    ASSERT_TRUE(game.shown("levelCompleteUI"));
    ASSERT_TRUE(game.shown("gameOverText"));
    EXPECT_EQ(engine.Find("gameOverText")->getComponent<Text>()->text(), "VICTORY");
    EXPECT_TRUE(game.shown("unlockedItemUI")) << "the first win unlocks an item";
    EXPECT_EQ(engine.service<StoredSettingsService>().GetInt("Total Coins"), 500);
    const auto analytics =
        testing::Traced<std::string>(engine.trace().events(), "analytics", "name");
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "victory_in_classic_lvl_1"),
              analytics.end());

    const RgbaImage chase = testing::LoadPng(chasePath);
    EXPECT_EQ(chase.width, 1280);
    EXPECT_GE(chase.distinctColours(), 24);

    const std::string path = dir.file("results.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    const RgbaImage shot = testing::LoadPng(path);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    EXPECT_EQ(shot.width, static_cast<int>(window->screenSize().x));
    EXPECT_EQ(shot.height, static_cast<int>(window->screenSize().y));
    EXPECT_GE(shot.distinctColours(), 24);
    EXPECT_LT(testing::LargestColourShare(shot), 0.9);
    EXPECT_GT(testing::DifferingPixels(chase, shot), 1280 * 720 / 2)
        << "the results panel and the results camera replace the level's view";
    testing::KeepScreenshot(path);
}

}  // namespace
}  // namespace icetag
