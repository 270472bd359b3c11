/*
 * Plays a short script in a stepped game with a real window, then judges the two scripted keys by
 * what they leave behind: a PNG on disk and the window's state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/window/WindowService.h"
#include "support/SteppedGame.h"
#include "support/WindowDisplayTest.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowScriptKeys = testing::WindowDisplayTest<>;

// A script's F11 and F12 do what the keyboard's do: full screen, and a screenshot in the
// screenshot directory.
TEST_F(WindowScriptKeys, FunctionKeysReachTheWindow) {
    AppOptions options;
    options.seed = 2;
    options.dataDir = dir.file("data");
    SteppedGame game(options, "wait 1\nkey F12\nframes 2\nkey F11\nframes 2\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    const std::string shots = dir.file("shots");
    std::filesystem::create_directories(shots);
    // Set before runUntil plays the script, so F12 saves into this fresh directory and the count
    // below finds no other pictures.
    window->setScreenshotDirectory(shots);
    // Without this check, a window that started full screen could pass the last expectation with
    // F11 ignored.
    ASSERT_FALSE(window->window().fullScreen());
    game.runUntil([&] { return game.scriptDone(); }, 5);
    ASSERT_TRUE(game.scriptDone());
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(window->window().fullScreen());
}

}  // namespace
}  // namespace icetag
