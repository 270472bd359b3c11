#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentLoader.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "support/EnvironmentOverride.h"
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

// What a classic results screen shows once its buttons are up: the lines of the panel and
// which ways on it offers.
struct ClassicResultsShown {
    const char* title;
    const char* caption;
    const char* freezes;
    const char* coins;
    bool crown;
    const char* next;  // the big button's label, or null when it is not offered
    bool replay, playAgain, shopHint;
};

void ExpectResults(SteppedGame& game, const ClassicResultsShown& r) {
    Engine& engine = game.engine();
    auto text = [&](const char* name) {
        const GameObject* o = engine.Find(name);
        return o ? o->getComponent<Text>()->text() : std::string("(none)");
    };
    EXPECT_EQ(text("gameOverText"), r.title);
    EXPECT_EQ(text("resultsCaptionText"), r.caption);
    EXPECT_EQ(text("resultsFreezesText"), r.freezes);
    EXPECT_EQ(text("coinsEarnedText"), r.coins);
    EXPECT_EQ(text("totalCoinsText"),
              std::to_string(engine.service<StoredSettingsService>().GetInt("Total Coins")))
        << "the payout counted into the balance";
    for (const char* line : {"resultsCaptionText", "resultsFreezesText", "timeTakenText",
                             "coinsEarnedText", "totalCoinsText"})
        EXPECT_TRUE(game.shown(line)) << line;
    EXPECT_EQ(text("timeTakenText").rfind("TIME ", 0), 0u) << text("timeTakenText");
    EXPECT_EQ(game.shown("_1stPrize"), r.crown);
    EXPECT_EQ(game.shown("knockOutSummaryText"), !r.crown) << "why it was lost";
    EXPECT_EQ(game.shown("next_btn"), r.next != nullptr);
    if (r.next) {
        EXPECT_EQ(engine.Find("next_btn")->getComponent<Button>()->label, r.next);
    }
    EXPECT_EQ(game.shown("replay_btn"), r.replay);
    EXPECT_EQ(game.shown("play_again_btn"), r.playAgain);
    EXPECT_EQ(game.shown("shop_hint"), r.shopHint);
    EXPECT_TRUE(game.shown("results_home_btn"));
}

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
    // The first win also starts the shop step: the hint points at HOME, NEXT LEVEL stays.
    ExpectResults(game, {"VICTORY", "LEVEL 1 CLEARED", "FREEZES 3 / 3", "+500", true, "NEXT LEVEL",
                         false, true, true});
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

// The first level on a short clock, the player standing still: the clock runs out.
TEST_F(WindowResults, ALostClassicLevelSaysTimesUpAndPlaysItAgain) {
    const std::string assets = dir.file("assets");
    std::filesystem::copy(DefaultAssetsDir(), assets, std::filesystem::copy_options::recursive);
    const std::string levels = assets + "/tables/levels.json";
    nlohmann::json table = nlohmann::json::parse(std::ifstream(levels));
    table["levels"][0]["time_limit"] = 25;
    std::ofstream(levels) << table.dump(2);
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR", assets.c_str());

    AppOptions options;
    options.seed = 5;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    options.offline = true;
    options.fps = 20;
    SteppedGame game(options, testing::kToFirstClassicArena);
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    game.runUntil([&] { return game.shown("levelCompleteBtns"); }, 60);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_TRUE(game.shown("levelCompleteBtns")) << "the level's clock did not run out";
    ExpectResults(game, {"GAME OVER", "TIME'S UP", "FREEZES 0 / 3", "+0", false, nullptr, true,
                         false, false});
    EXPECT_EQ(game.engine().Find("timeTakenText")->getComponent<Text>()->text(), "TIME 0:25");
    EXPECT_FALSE(game.shown("unlockedItemUI"));
    EXPECT_FALSE(game.shown("winner_step")) << "the gold step is a winner's";
    EXPECT_TRUE(game.shown("plain_step"));

    const std::string path = dir.file("results-lost.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    const RgbaImage shot = testing::LoadPng(path);
    EXPECT_GE(shot.distinctColours(), 24);
    testing::KeepScreenshot(path);

    // PLAY AGAIN: the same level in the same arena counts down again on a fresh scene.
    Engine& engine = game.engine();
    engine.Find("replay_btn")->getComponent<Button>()->Click();
    ASSERT_TRUE(engine.sceneLoadPending()) << "no fresh scene";
    game.runUntil(
        [&] {
            const GameController* d = GameController::instance();
            return !engine.sceneLoadPending() && d && d->count_down_started &&
                   game.shown("count_down_text");
        },
        engine.time().unscaledTime() + 10);
    ASSERT_FALSE(engine.sceneLoadPending());
    const GameController* director = GameController::instance();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->count_down_started);
    EXPECT_TRUE(game.shown("count_down_text")) << "counting down again";
    EXPECT_EQ(director->current_level, 1);
    EXPECT_EQ(director->spawnLevelIndex, 0);
    EXPECT_FALSE(game.shown("levelCompleteBtns"));
}

}  // namespace
}  // namespace icetag
