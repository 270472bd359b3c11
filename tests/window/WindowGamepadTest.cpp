#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/WindowService.h"
#include "player/PlayerMovement.h"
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
using WindowGamepad = testing::WindowDisplayTest<260>;

// A pad plugged in through SDL's virtual joystick driver: it reaches the game the way a real
// one does, through SDL's game-controller layer and the window's events.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void tilt(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
        index_ = -1;
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class PadGame {
  public:
    explicit PadGame(SteppedGame& game) : game_(game) {}
    void frames(double seconds) {
        game_.runUntil([] { return false; }, game_.engine().time().unscaledTime() + seconds);
    }
    void press(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.set(button, true);
        frames(0.05);
        pad.set(button, false);
        frames(0.1);
    }
    std::string focused() {
        const UiFocus* focus = game_.engine().FindObjectOfType<UiFocus>();
        const Button* b = focus ? focus->focused() : nullptr;
        return b ? b->gameObject().name() : "";
    }

  private:
    SteppedGame& game_;
};

// From the home screen to a running classic match and across it with the pad alone; the pad
// comes and goes with its plug.
TEST_F(WindowGamepad, APadPressesFocusedButtonsAndSteersThePlayer) {
    // A window with no keyboard focus (no window manager under Xvfb) would get no pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    AppOptions options;
    options.seed = 6;
    options.offline = true;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    SteppedGame game(options, "wait 5\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    PadGame play(game);
    game.runUntil([&] { return game.scriptDone(); }, 10);
    EXPECT_EQ(play.focused(), "") << "no ring before any pad is used";

    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    play.frames(0.1);
    ASSERT_EQ(window->gamepadsAttached(), 1);

    // The first press shows the ring on the classic button; the next one presses it.
    play.press(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(play.focused(), "seek_btn");
    play.press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(play.focused(), "hide_btn");
    play.press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(play.focused(), "seek_btn");
    play.press(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(game.shown("back_button")) << "the arena list shows";
    ASSERT_EQ(play.focused(), "arena_btn_0");
    // Out of a match the stick steps the focus too, once a push.
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    play.frames(0.3);
    EXPECT_EQ(play.focused(), "arena_btn_1");
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    play.frames(0.1);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    play.frames(0.1);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    play.frames(0.1);
    ASSERT_EQ(play.focused(), "arena_btn_0");
    play.press(pad, SDL_CONTROLLER_BUTTON_A);
    game.runUntil([] { return GameController::instance()->game_started; },
                  game.engine().time().unscaledTime() + 8);
    ASSERT_TRUE(GameController::instance()->game_started);
    EXPECT_EQ(play.focused(), "") << "a running match keeps the ring off its buttons";

    // Stick up: the player runs away from the camera, and stops when the pad goes.
    GameObject& player = PlayerMovement::instance()->gameObject();
    const Vec3 before = player.transform().position();
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    play.frames(1);
    const Vec3 moved = player.transform().position();
    EXPECT_GT(distance(moved, before), 2) << "the left stick steers the player";
    pad.unplug();
    play.frames(0.2);
    EXPECT_EQ(window->gamepadsAttached(), 0);
    const Vec3 stopped = player.transform().position();
    play.frames(0.5);
    EXPECT_LT(distance(player.transform().position(), stopped), 0.05f)
        << "an unplugged pad no longer steers";

    // A pad plugged in during the match pauses it with start; the focus lands on resume.
    VirtualPad second;
    ASSERT_TRUE(second.ok());
    play.frames(0.1);
    play.press(second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game.engine().time().timeScale(), 0);
    EXPECT_EQ(play.focused(), "resume_btn");
    // The ring: a gold band round the resume button, none on its face.
    const Button* resume = game.engine().FindObjectOfType<UiFocus>()->focused();
    ASSERT_NE(resume, nullptr);
    const ScreenRect r = UiScreenGeometry::rect(*resume, window->screenSize());
    ASSERT_TRUE(window->saveScreenshot(dir.file("pause-focus.png")));
    testing::KeepScreenshot(dir.file("pause-focus.png"));
    const RgbaImage shot = testing::LoadPng(dir.file("pause-focus.png"));
    ASSERT_GT(shot.width, 0);
    const int x0 = int(r.x), x1 = int(r.x + r.w), y0 = shot.height - int(r.y + r.h),
              y1 = shot.height - int(r.y);
    const int gold = testing::PixelsNear(shot, x0 - 20, y0 - 20, x1 + 20, y1 + 20, 0xFFD633, 40);
    const int inside = testing::PixelsNear(shot, x0 + 4, y0 + 4, x1 - 4, y1 - 4, 0xFFD633, 40);
    EXPECT_GT(gold, 2 * (x1 - x0 + y1 - y0)) << "a ring goes round the focused button";
    EXPECT_EQ(inside, 0) << "and leaves its face alone";
    play.press(second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game.engine().time().timeScale(), 1);
}

// An interstitial over a running level (on the old timeline, a setting) takes every pad
// button: start does not pause the level under it, and east closes it as its close control
// would.
TEST_F(WindowGamepad, AnInterstitialTakesThePadsButtonsAndEastClosesIt) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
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
    HouseAdsSdk& ads = *game.engine().service<AdsSdkService>().sdkAs<HouseAdsSdk>();
    game.runUntil([&] { return ads.interstitialShowing(); }, 15);
    ASSERT_TRUE(ads.interstitialShowing());
    ASSERT_TRUE(GameController::instance()->game_started);

    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    PadGame play(game);
    play.frames(0.1);
    play.press(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_FALSE(game.shown("pause_panel")) << "start went to the ad, not to the level";
    play.press(pad, SDL_CONTROLLER_BUTTON_B);
    play.frames(0.5);
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(game.shown("pause_panel"));
    EXPECT_EQ(game.engine().time().timeScale(), 1) << "the level runs on";
}

}  // namespace
}  // namespace icetag
