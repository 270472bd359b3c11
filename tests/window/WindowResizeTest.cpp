#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/WindowService.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowResize = testing::WindowDisplayTest<>;

struct Shape {
    const char* name;
    int width, height;
};

// From the squarest to the widest landscape screen the game is played on, and upright.
const Shape kShapes[] = {{"4x3", 960, 720}, {"21x9", 1680, 720}, {"portrait", 405, 720}};

class ResizedGame {
  public:
    explicit ResizedGame(const testing::TempDir& dir) : dir_(dir), game_(options(dir), "") {}

    static AppOptions options(const testing::TempDir& dir) {
        AppOptions o;
        o.seed = 5;
        o.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
        o.offline = true;  // no interstitial over the screens
        return o;
    }

    SteppedGame& game() { return game_; }
    Engine& engine() { return game_.engine(); }
    WindowService& window() { return *game_.window(); }

    void run(double seconds) {
        const double until = engine().time().time() + seconds;
        game_.runUntil([&] { return engine().time().time() >= until; }, until + 1);
    }
    // A left click in window coordinates, as the mouse gives it, on the button's middle.
    void click(const Button& button) {
        const Vec2 screen = window().screenSize();
        const Vec2 centre = UiLayout::screenRect(button, screen).center();
        const SDL_Point size = window().window().size();
        const int x = static_cast<int>(centre.x * size.x / screen.x);
        const int y = static_cast<int>((screen.y - centre.y) * size.y / screen.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = window().window().id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
            run(0.05);
        }
    }
    Button* button(const char* name) {
        GameObject* object = engine().Find(name);
        return object != nullptr ? object->getComponent<Button>() : nullptr;
    }
    RgbaImage shoot(const std::string& name) {
        const std::string path = dir_.file(name);
        EXPECT_TRUE(window().saveScreenshot(path));
        testing::KeepScreenshot(path);
        return testing::LoadPng(path);
    }

  private:
    const testing::TempDir& dir_;
    SteppedGame game_;
};

// Rows of the picture that nothing was drawn on: what a frame left in a corner shows.
int BlackRows(const RgbaImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height; ++y) {
        bool black = true;
        for (int x = 0; x < image.width && black; x += 7)
            black = (image.pixel(x, y) & 0xFFFFFF00u) == 0;
        rows += black;
    }
    return rows;
}

// At every window shape the picture fills the window, and a player can click their way from
// the home screen into a level and pause it: each button they need is on screen, clear of
// the others shown with it, and answers a click where it is drawn.
TEST_F(WindowResize, EveryShapeFillsTheWindowAndKeepsTheButtonsReachable) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ResizedGame run(dir);
        ASSERT_EQ(run.game().prepared(), 0);
        if (!run.game().window()) GTEST_SKIP() << "no window could be opened";
        SDL_SetWindowSize(run.window().window().handle(), shape.width, shape.height);
        run.run(5);
        const Vec2 screen = run.window().screenSize();
        ASSERT_EQ(screen.x, shape.width);
        ASSERT_EQ(screen.y, shape.height);
        EXPECT_EQ(run.engine().input().screenSize(), screen);
        const RgbaImage home = run.shoot(std::string("resized-home-") + shape.name + ".png");
        EXPECT_EQ(home.width, shape.width);
        EXPECT_EQ(BlackRows(home), 0);

        std::vector<Button*> menu;
        for (Button* b : run.engine().FindObjectsOfType<Button>())
            if (b->reachable()) menu.push_back(b);
        ASSERT_GE(menu.size(), 4u) << "the mode, shop and sound buttons";
        for (Button* b : menu) {
            const ScreenRect r = UiLayout::screenRect(*b, screen);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y)
                << b->gameObject().name();
            EXPECT_EQ(UiLayout::buttonAt(run.engine(), r.center(), screen), b)
                << b->gameObject().name() << " lies under another button";
        }

        Button* seek = run.button("seek_btn");
        ASSERT_NE(seek, nullptr);
        run.click(*seek);
        Button* arena = run.button("arena_btn_0");
        ASSERT_NE(arena, nullptr);
        run.run(0.5);
        ASSERT_TRUE(arena->reachable()) << "the classic button opens the arena list";
        run.click(*arena);
        GameController* director = GameController::instance();
        ASSERT_NE(director, nullptr);
        run.run(4.5);
        ASSERT_TRUE(director->game_started) << "the arena card starts the level";
        Button* pause = run.button("pause_icon");
        ASSERT_TRUE(pause && pause->reachable());
        run.shoot(std::string("resized-level-") + shape.name + ".png");
        run.click(*pause);
        EXPECT_TRUE(run.game().shown("pause_panel")) << "the pause button pauses";
    }
}

// Full screen on a screen larger than the window: the picture covers the whole screen, not
// the window's old corner of it.
TEST_F(WindowResize, FullScreenCoversTheWholeScreen) {
    ResizedGame run(dir);
    ASSERT_EQ(run.game().prepared(), 0);
    if (!run.game().window()) GTEST_SKIP() << "no window could be opened";
    SDL_SetWindowSize(run.window().window().handle(), 640, 360);
    run.run(1);
    run.window().window().setFullScreen(true);
    run.run(1);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const RgbaImage full = run.shoot("fullscreen.png");
    EXPECT_EQ(full.width, desktop.w);
    EXPECT_EQ(full.height, desktop.h);
    EXPECT_EQ(BlackRows(full), 0);
    run.window().window().setFullScreen(false);
    run.run(1);
    EXPECT_EQ(run.window().screenSize().x, 640) << "leaving full screen restores the window";
}

}  // namespace
}  // namespace icetag
