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
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowAds = testing::WindowDisplayTest<250>;

// The window game with ads on, stepped at a fixed rate: a classic level is running when the
// first interstitial comes. It fills the window, and the level waits behind it, however long,
// until the player presses its close control.
TEST_F(WindowAds, AnInterstitialCoversAMatchThatWaitsUntilItIsClosed) {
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

    // A press off the close control is taken by the ad; the close control closes it.
    const Vec2 screen = window->screenSize();
    EXPECT_TRUE(HouseAdOverlay::press(ads, screen * 0.5f, screen));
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
