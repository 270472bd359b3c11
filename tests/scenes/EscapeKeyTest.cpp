#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;
using testing::RunFramesUntil;

// The real main scene, headless, with a way to press a key for one frame.
class EscapeKeyTest : public ::testing::Test {
  protected:
    EscapeKeyTest() {
        engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
        testing::BootMainScene(engine);
        // Clearing the string after the hand-over makes a press last one feed, however many frames
        // follow.
        engine.setInputFeeder([this](Input& input) {
            if (!key.empty()) input.pressKey(key);
            key.clear();
        });
        RunFrames(engine, 100);
    }

    void press(const std::string& name) {
        key = name;
        engine.runFrame(kFrame);
        // The feeder only presses, so the key is let go here; the pause test needs Escape up
        // between its two presses.
        engine.input().releaseKey(name);
    }
    // Found through the roots of the scene's components, shown or hidden.
    GameObject& object(const char* name) {
        for (Component* c : engine.FindObjectsOfType<Component>(true)) {
            GameObject& root = c->gameObject().root();
            if (root.name() == name) return root;
            if (GameObject* found = root.findChild(name)) return *found;
        }
        // Throwing lets click and shown use the result without a null check.
        throw std::runtime_error(std::string("no object ") + name);
    }
    void click(const char* name) { object(name).getComponent<Button>()->Click(); }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    void startClassicLevel() {
        GameController& director = *GameController::instance();
        click("seek_btn");
        engine.runFrame(kFrame);
        director.StageSelect(0);
        RunFramesUntil(
            engine, [&] { return director.game_started; }, 10);
    }

    Engine engine;
    std::string key;
};

// On the home screen Escape asks first; NO (or Escape again) keeps the game, YES quits.
TEST_F(EscapeKeyTest, AsksBeforeQuittingFromTheHomeScreen) {
    press("Space");
    EXPECT_FALSE(engine.quitRequested());
    press("Escape");
    EXPECT_FALSE(engine.quitRequested());
    ASSERT_TRUE(shown("quit_panel"));
    EXPECT_FALSE(shown("seek_btn")) << "the panel covers no mode button";
    press("Escape");
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_FALSE(shown("quit_panel"));
    EXPECT_TRUE(shown("seek_btn"));
    press("Escape");
    click("quit_no");
    EXPECT_FALSE(shown("quit_panel"));
    press("Escape");
    click("quit_yes");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EscapeKeyTest, ClosesAnOpenPanelAndLeavesTheArenaList) {
    struct Case {
        const char* opens;
        std::function<bool()> open;
    };
    // The cases share one scene, so each starts from the home screen that the previous Escape
    // brought back.
    const Case cases[] = {
        {"settings_btn", [&] { return shown("settings_panel"); }},
        {"shop_btn", [&] { return shown("characterSelectionUI"); }},
        {"seek_btn", [&] { return GameController::instance()->loadingStageCanvas->enabled(); }},
    };
    for (const Case& c : cases) {
        click(c.opens);
        engine.runFrame(kFrame);
        ASSERT_TRUE(c.open()) << c.opens;
        press("Escape");
        EXPECT_FALSE(c.open()) << c.opens;
        EXPECT_TRUE(shown("home")) << c.opens;
        EXPECT_FALSE(engine.quitRequested()) << c.opens;
    }
}

TEST_F(EscapeKeyTest, PausesARunningMatchAndResumesItAgain) {
    startClassicLevel();
    press("Escape");
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_TRUE(shown("pause_panel"));
    // With the time scale at 0 frames still run, and the second Escape must be noticed in them.
    RunFrames(engine, 30);
    press("Escape");
    EXPECT_EQ(engine.time().timeScale(), 1);
    EXPECT_FALSE(shown("pause_panel"));
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace icetag
