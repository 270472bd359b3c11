#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/window/PlacementKeeper.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowService.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowHabits = testing::WindowDisplayTest<>;

void LoseFocus(WindowService& window, SDL_WindowEventID how = SDL_WINDOWEVENT_FOCUS_LOST) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = how;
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

// Hidden is how a page behind another app (or a minimised window) is told, with or without a
// focus loss first.
TEST_F(WindowHabits, LosingFocusOrBeingHiddenInAMatchPausesIt) {
    for (const SDL_WindowEventID how : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(how == SDL_WINDOWEVENT_HIDDEN ? "hidden" : "focus lost");
        AppOptions options;
        options.seed = 4;
        // Past the first-run tutorial, so the classic button leads straight to an arena.
        options.dataDir = testing::ClassicTutorialPlayed(
            dir.file(how == SDL_WINDOWEVENT_HIDDEN ? "hidden" : "lost"));
        // Appended, not `+` on a temporary: GCC 12 misreads that as writing past the string.
        std::string script(testing::kToFirstClassicArena);
        script.append("wait 4\n");
        SteppedGame game(options, script);
        ASSERT_EQ(game.prepared(), 0);
        WindowService* window = game.window();
        if (!window) GTEST_SKIP() << "no window could be opened";
        game.runUntil([&] { return game.scriptDone(); }, 20);
        ASSERT_TRUE(game.scriptDone()) << game.scriptError().value_or("");
        ASSERT_EQ(game.engine().time().timeScale(), 1);
        LoseFocus(*window, how);
        game.runUntil([&] { return game.engine().time().timeScale() == 0; },
                      game.engine().time().unscaledTime() + 0.5);
        EXPECT_EQ(game.engine().time().timeScale(), 0);
    }
}

SDL_Point positionOf(WindowService& window) {
    SDL_Point p{};
    SDL_GetWindowPosition(window.window().handle(), &p.x, &p.y);
    return p;
}

// The window opens where the stored settings say, from the first frame on; a placement on no
// display now, or of a size out of range, is not used and the window opens centred.
TEST_F(WindowHabits, WindowOpensAtItsStoredPlace) {
    struct Case {
        WindowPlacement stored;
        SDL_Point size, position;  // -1: centred, anywhere
    } cases[] = {
        {{40, 30, 800, 500, false}, {800, 500}, {40, 30}},
        {{-90000, 30, 800, 500, false}, {1280, 720}, {-1, -1}},
        {{40, 30, 10, 500, false}, {1280, 720}, {-1, -1}},
    };
    for (const Case& c : cases) {
        testing::TempDir data;
        {
            Engine engine(1);
            StoredSettingsService seed(engine, data.path());
            c.stored.save(seed);
        }
        AppOptions options;
        options.seed = 4;
        options.dataDir = data.path().string();
        SteppedGame game(options, "frames 2\n");
        ASSERT_EQ(game.prepared(), 0);
        WindowService* window = game.window();
        if (!window) GTEST_SKIP() << "no window could be opened";
        const SDL_Point size = window->window().size();
        EXPECT_EQ(size.x, c.size.x) << c.stored.x;
        EXPECT_EQ(size.y, c.size.y) << c.stored.x;
        if (c.position.x >= 0) {
            EXPECT_EQ(positionOf(*window).x, c.position.x);
            EXPECT_EQ(positionOf(*window).y, c.position.y);
        }
    }
}

// A move is stored once the window has stayed put a moment, during the run rather than at
// its end, and never in the trace.
TEST_F(WindowHabits, AMoveIsStoredOnceItSettles) {
    AppOptions options;
    options.seed = 4;
    options.dataDir = dir.file("data");
    SteppedGame game(options, "wait 600\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    auto& settings = game.engine().service<StoredSettingsService>();
    game.runUntil([] { return false; }, 0.2);
    SDL_SetWindowPosition(window->window().handle(), 70, 50);
    game.runUntil([&] { return positionOf(*window).x == 70; }, 5);
    ASSERT_EQ(positionOf(*window).x, 70);
    const auto start = std::chrono::steady_clock::now();
    game.runUntil([&] { return settings.HasKey("windowX") && settings.GetInt("windowX") == 70; },
                  300);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(settings.HasKey("windowX"));
    EXPECT_EQ(settings.GetInt("windowX"), 70);
    EXPECT_EQ(settings.GetInt("windowY"), 50);
    EXPECT_GE(waited, PlacementKeeper::kSettleSeconds * 0.9) << "stored only once settled";
    for (const auto& event : game.engine().trace().eventsOfKind("store"))
        EXPECT_EQ(event["key"].get<std::string>().rfind("window", 0), std::string::npos)
            << event.dump();
}

}  // namespace
}  // namespace icetag
