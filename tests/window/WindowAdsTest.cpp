#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/window/HouseAdOverlay.h"
#include "platform/window/WindowService.h"
#include "support/EnvironmentOverride.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TimelineAds.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowAds = testing::WindowDisplayTest<250>;

// The window game with ads on, stepped at a fixed rate, in a classic level and in a knock-out
// stage: the banner's strip shows nothing of the arena; beside the banner it is one colour.
TEST_F(WindowAds, ThePlayAreaStaysClearOfTheBannerStrip) {
    struct Case {
        const char* name;
        std::string script;
        double seconds;
    };
    const Case cases[] = {
        {"classic-level", testing::kToFirstClassicArena, 14},
        {"knockout-stage", testing::kToKnockOutLobby, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions options;
        options.seed = 3;
        options.dataDir = testing::KnockOutTutorialPlayed(
            testing::ClassicTutorialPlayed(dir.file(std::string(c.name) + "-data")));
        options.online = true;
        options.memoryMb = 2048;
        SteppedGame game(options, c.script);
        ASSERT_EQ(game.prepared(), 0);
        WindowService* window = game.window();
        if (!window) GTEST_SKIP() << "no window could be opened";
        Engine& engine = game.engine();
        HouseAdsSdk& ads = *engine.service<AdsSdkService>().sdkAs<HouseAdsSdk>();
        game.runUntil([] { return false; }, c.seconds);
        ASSERT_FALSE(game.scriptError()) << *game.scriptError();
        ASSERT_TRUE(GameController::instance()->game_started) << "the match under way";
        ASSERT_TRUE(ads.bannerVisible());

        const std::string path = dir.file(std::string("banner-strip-") + c.name + ".png");
        ASSERT_TRUE(window->saveScreenshot(path));
        testing::KeepScreenshot(path);
        const RgbaImage shot = testing::LoadPng(path);
        const Vec2 screen = window->screenSize();
        const float strip = engine.screenInsets().topPixels(screen);
        ASSERT_GT(strip, 10);
        const PixelRect banner =
            HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        const std::uint32_t clear = shot.pixel(0, 0);
        int others = 0;
        for (int y = 0; y < static_cast<int>(strip); ++y)
            for (int x = 0; x < shot.width; ++x)
                if ((x < banner.x || x >= banner.x + banner.width) && shot.pixel(x, y) != clear)
                    ++others;
        EXPECT_EQ(others, 0) << "the arena shows under the strip";
        // Right below it the picture begins.
        int varied = 0;
        for (int x = 0; x < shot.width; ++x)
            varied += shot.pixel(x, static_cast<int>(strip) + 2) != clear;
        EXPECT_GT(varied, shot.width / 2);
    }
}

// On the old timeline (a setting, off by default) an interstitial comes while a classic
// level is running. It fills the window, and the level waits behind it, however long, until
// the player presses its close control.
TEST_F(WindowAds, AnInterstitialCoversAMatchThatWaitsUntilItIsClosed) {
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR",
                                               testing::TimelineAdsAssets(dir).c_str());
    AppOptions options;
    options.seed = 5;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    options.online = true;
    options.memoryMb = 2048;
    SteppedGame game(options, testing::kToFirstClassicArena);
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();
    HouseAdsSdk& ads = *engine.service<AdsSdkService>().sdkAs<HouseAdsSdk>();

    game.runUntil([&] { return ads.interstitialShowing(); }, 15);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_TRUE(ads.interstitialShowing());
    ASSERT_TRUE(GameController::instance()->game_started) << "the level under way behind it";
    auto hiderSpots = [&] {
        std::vector<Vec3> spots;
        for (EnemyManager* hider : engine.FindObjectsOfType<EnemyManager>())
            spots.push_back(hider->transform().position());
        return spots;
    };
    const std::vector<Vec3> before = hiderSpots();
    ASSERT_FALSE(before.empty());
    const double gameTime = engine.time().time();
    game.runUntil([] { return false; }, engine.time().unscaledTime() + 5);
    EXPECT_TRUE(ads.interstitialShowing()) << "the window waits for the player";
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_TRUE(hiderSpots() == before) << "the hiders stood still";

    const std::string path = dir.file("interstitial.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    testing::KeepScreenshot(path);
    EXPECT_GT(testing::LargestColourShare(testing::LoadPng(path)), 0.8) << "nothing of the game";

    // A press off the close control and the card is taken by the ad; the close control
    // closes it.
    const Vec2 screen = window->screenSize();
    EXPECT_TRUE(HouseAdOverlay::press(ads, {4, 4}, screen));
    EXPECT_TRUE(ads.interstitialShowing());
    const PixelRect close = HouseAdOverlay::closeButton(screen);
    EXPECT_TRUE(
        HouseAdOverlay::press(ads, {close.centre().x, screen.y - close.centre().y}, screen));
    game.runUntil([] { return false; }, engine.time().unscaledTime() + 2);
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_GT(engine.time().time(), gameTime + 1.9) << "the level runs on";
}

}  // namespace
}  // namespace icetag
