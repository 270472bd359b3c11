#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/window/WindowService.h"
#include "support/SteppedGame.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowTutorial = testing::WindowDisplayTest<>;

// A hint panel over the yard with the golden line on the ground, then the last panel.
struct Shots {
    int scene;
    std::string toHint;  // leaves a hint panel up with the line drawn
    const char* hintPanel;
    const char* hintFile;
    const char* finalFile;
    const char* lastPanel;
};

TEST_F(WindowTutorial, EachTutorialShowsItsHintsWithThePathLineAndItsLastPanel) {
    const Shots shots[] = {
        // The first freeze by touch, a moment after which the line leads to the friend.
        {2, "wait 1\naxes 0 1\nwait 2.2\naxes 0 0\nwait 2.5\n", "tutText_0",
         "tutorial-classic-hint.png", "tutorial-classic-done.png", "tutText_9"},
        // The opening panel, with the line to the ice ball the player is to fetch.
        {3, "wait 2\n", "tutText_0", "tutorial-knockout-hint.png", "tutorial-knockout-done.png",
         "tutText_19"},
    };
    for (const Shots& s : shots) {
        AppOptions options;
        options.offline = true;  // no interstitial holds game time
        options.seed = 3;
        options.scene = s.scene;
        options.dataDir = dir.file("data" + std::to_string(s.scene));
        const std::string hint = dir.file(s.hintFile), done = dir.file(s.finalFile);
        SteppedGame game(options, s.toHint + "screenshot " + hint +
                                      "\nframes 1\npress OnCompleteTutorial\nwait 1\nscreenshot " +
                                      done + "\nframes 1\n");
        ASSERT_EQ(game.prepared(), 0);
        if (!game.window()) GTEST_SKIP() << "no window could be opened";
        bool lineDrawn = false, hintShown = false;
        game.runUntil(
            [&] {
                if (!game.screenshotTime(hint)) {
                    hintShown = game.shown(s.hintPanel);
                    const auto* line = game.engine().FindObjectOfType<LineRenderer>();
                    lineDrawn = line && line->positionCount() >= 2;
                }
                return game.scriptDone();
            },
            20);
        ASSERT_FALSE(game.scriptError()) << *game.scriptError();
        EXPECT_TRUE(hintShown) << s.scene;
        EXPECT_TRUE(lineDrawn) << s.scene;
        EXPECT_TRUE(game.shown(s.lastPanel)) << s.scene;
        for (const std::string& file : {hint, done}) {
            const RgbaImage shot = testing::LoadPng(file);
            EXPECT_EQ(shot.width, 1280) << file;
            EXPECT_EQ(shot.height, 720) << file;
            EXPECT_GE(shot.distinctColours(), 24) << file;
            EXPECT_LT(testing::LargestColourShare(shot), 0.9) << file;
            testing::KeepScreenshot(file);
        }
        EXPECT_GT(testing::DifferingPixels(testing::LoadPng(hint), testing::LoadPng(done)), 1000)
            << "the last panel replaces the hint";
    }
}

}  // namespace
}  // namespace icetag
