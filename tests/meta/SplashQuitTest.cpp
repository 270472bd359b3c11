/*
 * Runs the splash screen and the quit key against a real Engine stepped by hand, so time and input
 * are fixed by the test. The splash fixture boots scene 0 and lets frames pass until scene 1 is
 * current; the quit fixture hands one key to the input feeder per frame and then reads the
 * engine's quit flag.
 */
#include <gtest/gtest.h>

#include "meta/Quit.h"
#include "meta/Splash.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;

class SplashTest : public ::testing::Test {
  protected:
    SplashTest() {
        engine.trace().keepInMemory(true);
        engine.registerScene(0, [](Engine& e) { e.CreateObject("splash").addComponent<Splash>(); });
        engine.registerScene(1, [](Engine& e) { e.CreateObject("main"); });
        engine.BootScene(0);
        // Booting must leave no events behind, because the load test expects exactly one scene
        // event, the switch to scene 1.
        engine.trace().clearMemory();
    }

    // Scaled seconds that passed until the main scene replaced the splash.
    double secondsUntilMainScene() {
        const auto loaded = [this] { return engine.currentScene() == 1; };
        testing::RunFramesUntil(engine, loaded, 30);
        // A timeout gives -1, which fails the lower bound in the caller.
        return loaded() ? engine.time().time() : -1;
    }

    Engine engine;
};

TEST_F(SplashTest, LoadsTheMainSceneAfterThreeSeconds) {
    const double loadedAt = secondsUntilMainScene();
    EXPECT_GE(loadedAt, Splash::kShowSeconds);
    EXPECT_LE(loadedAt, Splash::kShowSeconds + 2 * kFrame);
    EXPECT_EQ(engine.Find("splash"), nullptr);
    EXPECT_NE(engine.Find("main"), nullptr);
    const auto scenes = engine.trace().eventsOfKind("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["index"], 1);
}

TEST_F(SplashTest, WaitsInScaledTime) {
    engine.time().setTimeScale(0.5f);
    RunFrames(engine, 300);  // 5 s real, 2.5 scaled
    EXPECT_EQ(engine.currentScene(), 0);
    // 362 frames at half speed make about 3.02 scaled seconds, just past the splash's three.
    RunFrames(engine, 62);
    EXPECT_EQ(engine.currentScene(), 1);
}

class QuitTest : public ::testing::Test {
  protected:
    QuitTest() {
        engine.CreateObject("quit").addComponent<Quit>();
        engine.setInputFeeder([this](Input& input) {
            if (!keyThisFrame.empty()) input.pressKey(keyThisFrame);
            // Cleared after use, so a key is pressed in one frame only.
            keyThisFrame.clear();
        });
    }

    void frameWithKey(const std::string& key) {
        keyThisFrame = key;
        engine.runFrame(kFrame);
    }

    Engine engine;
    std::string keyThisFrame;
};

TEST_F(QuitTest, BackKeyQuitsAtOnce) {
    engine.runFrame(kFrame);
    for (const char* other : {"Space", "Escape"}) {
        frameWithKey(other);
        EXPECT_FALSE(engine.quitRequested()) << other;
    }

    frameWithKey("Back");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(engine.service<DeviceService>().device().quitRequested());
}

}  // namespace
}  // namespace icetag
