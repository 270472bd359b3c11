#include <gtest/gtest.h>

#include <string>

#include "platform/storage/StoredSettingsService.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowService.h"
#include "support/ClassicSteering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowHabits = testing::WindowDisplayTest<>;

void LoseFocus(WindowService& window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = window.window().id();
    SDL_PushEvent(&event);
}

// The player switching to another window: the home screen stays as it is, a running match
// pauses as its pause button would.
TEST_F(WindowHabits, LosingFocusOnTheHomeScreenChangesNothing) {
    AppOptions options;
    options.seed = 4;
    options.dataDir = dir.file("data");
    SteppedGame game(options, "wait 4.6\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    game.runUntil([&] { return game.scriptDone(); }, 10);
    LoseFocus(*window);
    game.runUntil([] { return false; }, game.engine().time().unscaledTime() + 0.2);
    EXPECT_EQ(game.engine().time().timeScale(), 1) << "the home screen has nothing to pause";
}

TEST_F(WindowHabits, LosingFocusInAMatchPausesIt) {
    AppOptions options;
    options.seed = 4;
    // Past the first-run tutorial, so the classic button leads straight to an arena.
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    SteppedGame game(options, std::string(testing::kToFirstClassicArena) + "wait 4\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    game.runUntil([&] { return game.scriptDone(); }, 20);
    ASSERT_TRUE(game.scriptDone()) << game.scriptError().value_or("");
    ASSERT_EQ(game.engine().time().timeScale(), 1);
    LoseFocus(*window);
    game.runUntil([&] { return game.engine().time().timeScale() == 0; },
                  game.engine().time().unscaledTime() + 0.5);
    EXPECT_EQ(game.engine().time().timeScale(), 0);
}

// Size, position and full screen come back from the stored settings; a placement on no
// display now is not used.
TEST_F(WindowHabits, PlacementIsStoredAndRestored) {
    AppOptions options;
    options.seed = 4;
    options.dataDir = dir.file("data");
    SteppedGame game(options, "frames 2\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    auto& settings = game.engine().service<StoredSettingsService>();
    WindowPlacement{40, 30, 800, 500, false}.save(settings);
    const auto loaded = WindowPlacement::load(settings);
    ASSERT_TRUE(loaded);
    loaded->applyTo(window->window());
    const SDL_Point size = window->window().size();
    EXPECT_EQ(size.x, 800);
    EXPECT_EQ(size.y, 500);
    WindowPlacement{-90000, 30, 800, 500, false}.save(settings);
    EXPECT_FALSE(WindowPlacement::load(settings));
    WindowPlacement{40, 30, 10, 500, true}.save(settings);
    EXPECT_FALSE(WindowPlacement::load(settings));
}

}  // namespace
}  // namespace icetag
