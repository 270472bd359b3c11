#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/SdlEventRouter.h"
#include "platform/window/UiPointer.h"
#include "support/ScreenRects.h"

namespace icetag {
namespace {

// Counts clicks that reach it through a button binding.
class ClickCounter : public Component {
  public:
    int clicks = 0;
    // The name in this table is the one the tests pass to Button::bind. The table is static, so it
    // is built on first use and shared by all counters.
    const OperationTable& operations() const override {
        static const OperationTable table =
            OperationTable().add("OnClickCount", &ClickCounter::OnClickCount);
        return table;
    }
    void OnClickCount() { ++clicks; }
};

using testing::centredAt;

// A 1920 x 1080 canvas (scale 1) with a 200 x 100 button centred at (400, 300), a joystick
// centred at (1600, 300) and a slider along the top.
class UiPointerTest : public ::testing::Test {
  protected:
    // Sibling order matters: whatever a test later adds to the same canvas lies in front of these
    // pieces.
    UiPointerTest() {
        canvasObject = &e.CreateObject("canvas");
        canvas = &canvasObject->addComponent<Canvas>();
        counter = &e.CreateObject("counter").addComponent<ClickCounter>();
        GameObject& b = e.CreateObject("play_button", canvasObject);
        button = &b.addComponent<Button>();
        button->rect = centredAt({400, 300}, {200, 100});
        button->bind(*counter, "OnClickCount");
        GameObject& j = e.CreateObject("joystick", canvasObject);
        stick = &j.addComponent<Joystick>();
        stick->rect = centredAt({1600, 300}, {300, 300});
        GameObject& s = e.CreateObject("music_slider", canvasObject);
        slider = &s.addComponent<Slider>();
        // The slider runs from x = 460 to 1460, and its middle is 80 below the top in SDL terms.
        slider->rect = centredAt({960, 1000}, {1000, 40});
    }

    // SDL_Event is a union, so motion and button data must go into the member that matches the
    // type. A which of SDL_TOUCH_MOUSEID marks an event that SDL made from a finger.
    SDL_Event mouse(Uint32 type, int x, int yFromTop, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = yFromTop;
            ev.motion.which = which;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = yFromTop;
            ev.button.which = which;
        }
        return ev;
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = sym;
        return ev;
    }
    // Clicks at a point given with the origin at the top left, as SDL reports it.
    void click(int x, int yFromTop) {
        // A click needs both halves, because the button acts on the release.
        send(mouse(SDL_MOUSEBUTTONDOWN, x, yFromTop));
        send(mouse(SDL_MOUSEBUTTONUP, x, yFromTop));
    }
    // The event is handled at once, so its effect can be checked on the next line.
    void send(const SDL_Event& ev) { router.handle(ev, e.input(), screen, screen, requests); }

    // Declaration order is construction order: the pointer needs the engine and the router needs
    // the pointer.
    Engine e;
    Vec2 screen{1920, 1080};
    GameObject* canvasObject;
    Canvas* canvas;
    ClickCounter* counter;
    Button* button;
    Joystick* stick;
    Slider* slider;
    UiPointer pointer{e};
    SdlEventRouter router{pointer};
    WindowRequests requests;
};

TEST_F(UiPointerTest, ButtonsClickOnlyWhenTheirCanvasListensAndTheyShow) {
    click(400, 780);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_TRUE(e.input().GetMouseButtonDown(0)) << "the game sees the press as well";
    EXPECT_EQ(e.input().mousePosition(), (Vec2{400, 300}));

    // The button ends at x = 500, so this misses it by 200.
    click(700, 780);
    EXPECT_EQ(counter->clicks, 1) << "outside the button";

    // Each case names one switch that alone must be enough to stop the click.
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"raycaster off", [&](bool on) { canvas->raycasterEnabled = on; }},
        {"canvas disabled", [&](bool on) { canvas->setEnabled(on); }},
        {"button object hidden", [&](bool on) { button->gameObject().SetActive(on); }},
        {"button disabled", [&](bool on) { button->setEnabled(on); }},
        {"not interactable", [&](bool on) { button->interactable = on; }},
    };
    for (const Case& c : cases) {
        c.set(false);
        click(400, 780);
        EXPECT_EQ(counter->clicks, 1) << c.what;
        // Switching it back on leaves the next case with a single thing turned off.
        c.set(true);
    }
    // This click shows that the button works again, so the misses above came from the switches.
    click(400, 780);
    EXPECT_EQ(counter->clicks, 2);
}

// A panel in front takes every press inside it: the button and stick under it stay still,
// what it holds and what a higher canvas draws over it still work.
TEST_F(UiPointerTest, APanelInFrontTakesThePressesInsideIt) {
    GameObject& p = e.CreateObject("panel", canvasObject);
    auto& panel = p.addComponent<Image>();
    // The panel spans x 10 to 1910 and y 50 to 750, which covers both the button and the stick.
    panel.rect = centredAt({960, 400}, {1900, 700});
    panel.blocksPresses = true;
    // As a child of the panel it lies in front of it and still receives presses.
    auto& inner = e.CreateObject("panel_ok", &p).addComponent<Button>();
    inner.rect = centredAt({960, 400}, {200, 100});
    inner.bind(*counter, "OnClickCount");

    click(400, 780);
    EXPECT_EQ(counter->clicks, 0) << "clicked through the panel";
    // The press starts on the stick's centre, so without the panel this drag would deflect it.
    send(mouse(SDL_MOUSEBUTTONDOWN, 1600, 780));
    send(mouse(SDL_MOUSEMOTION, 1700, 780));
    EXPECT_EQ(stick->drag(), (Vec2{0, 0})) << "the stick under the panel moved";
    send(mouse(SDL_MOUSEBUTTONUP, 1700, 780));
    // The panel's button is centred at y = 400, which is 680 from the top.
    click(960, 680);
    EXPECT_EQ(counter->clicks, 1) << "the panel's own button";
    // A panel does not count as covering the pieces it holds.
    EXPECT_FALSE(UiScreenGeometry::covered(e, inner, {960, 400}, screen));

    GameObject& top = e.CreateObject("top_canvas");
    // A higher sorting order draws this canvas, and so its button, over everything on the first
    // one.
    top.addComponent<Canvas>().sortingOrder = 5;
    auto& over = e.CreateObject("over", &top).addComponent<Button>();
    over.rect = centredAt({400, 300}, {200, 100});
    over.bind(*counter, "OnClickCount");
    click(400, 780);
    EXPECT_EQ(counter->clicks, 2) << "a button of a canvas drawn over the panel";
    // It sits exactly over the play button and would take the clicks below.
    over.gameObject().SetActive(false);

    // Only a shown, listening panel takes presses; a plain image never does.
    for (const char* what : {"hidden", "plain"}) {
        // Each pass undoes the other condition: the first hides the panel, the second shows it
        // again but stops it blocking.
        p.SetActive(std::string(what) != "hidden");
        panel.blocksPresses = std::string(what) != "plain";
        click(400, 780);
    }
    // Both clicks reached the play button, taking the count from 2 to 4.
    EXPECT_EQ(counter->clicks, 4);
}

TEST_F(UiPointerTest, ClickLandsOnReleaseOverTheSameButtonAndFingersDoNotDoubleClick) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 400, 780));
    EXPECT_TRUE(pointer.holding(*button));
    send(mouse(SDL_MOUSEMOTION, 900, 500));
    send(mouse(SDL_MOUSEBUTTONUP, 900, 500));
    EXPECT_EQ(counter->clicks, 0) << "released away from the button";
    EXPECT_FALSE(pointer.holding(*button));

    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 400.0f / 1920;
    down.tfinger.y = 780.0f / 1080;
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    send(down);
    // SDL also makes up mouse events for the same finger.
    send(mouse(SDL_MOUSEBUTTONDOWN, 400, 780, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(e.input().GetTouch(0).position.y, 300, 1e-3f);
    send(up);
    send(mouse(SDL_MOUSEBUTTONUP, 400, 780, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(counter->clicks, 1);
    // Down and up before one step: the step sees the finger go down, the next one lift.
    EXPECT_EQ(e.input().GetTouch(0).phase, TouchPhase::Began);
    e.input().beginFrame();
    EXPECT_EQ(e.input().GetTouch(0).phase, TouchPhase::Ended);
}

// A cover that comes up while the finger is down (the canvas made deaf, a panel drawn over
// it) leaves that press to its button; the next press is the cover's.
TEST_F(UiPointerTest, APressThatBeganBeforeACoverCameUpReachesItsButton) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 400, 780));
    canvas->raycasterEnabled = false;
    GameObject& top = e.CreateObject("cover");
    top.addComponent<Canvas>().sortingOrder = 100;
    auto& shade = e.CreateObject("shade", &top).addComponent<Image>();
    shade.rect = centredAt({960, 540}, {1920, 1080});
    shade.blocksPresses = true;
    send(mouse(SDL_MOUSEBUTTONUP, 400, 780));
    EXPECT_EQ(counter->clicks, 1);
    click(400, 780);
    EXPECT_EQ(counter->clicks, 1) << "a press begun on the cover";
}

TEST_F(UiPointerTest, DraggingTheStickAndTheKeysDriveTheAxes) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 1600, 780));
    send(mouse(SDL_MOUSEMOTION, 1600 + 600, 780));  // far right: clamped to full deflection
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);
    // The stick is 300 wide, so full deflection is 150 from its centre and 75 gives 0.5. A smaller
    // SDL y means up.
    send(mouse(SDL_MOUSEMOTION, 1600, 780 - 75));  // half way up
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
    send(mouse(SDL_MOUSEBUTTONUP, 1600, 780 - 75));
    EXPECT_EQ(stick->drag(), (Vec2{0, 0}));

    // Letter and arrow keys drive the same axes, with left as -1 and up as 1.
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYDOWN, SDLK_UP));
    EXPECT_FLOAT_EQ(e.input().GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(e.input().GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1) << "keys move the on-screen stick too";
    send(key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_FLOAT_EQ(e.input().GetAxis("Horizontal"), 0) << "opposite keys cancel";
    // The right arrow is still held, so letting go of A leaves the axis at 1, not 0.
    send(key(SDL_KEYUP, SDLK_a));
    send(key(SDL_KEYUP, SDLK_UP));
    EXPECT_FLOAT_EQ(e.input().GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(e.input().GetAxis("Vertical"), 0);
}

// A floating stick: a drag that starts anywhere in its area moves it from where it started;
// the ring still works; outside the area nothing moves.
TEST_F(UiPointerTest, AFloatingStickFollowsADragStartedAnywhereInItsArea) {
    // The area is given as fractions of the screen: the right half, from x = 960 on, over the full
    // height.
    stick->floatingAreaMin = {0.5f, 0};
    stick->floatingAreaMax = {1, 1};
    send(mouse(SDL_MOUSEBUTTONDOWN, 1100, 200));
    EXPECT_EQ(stick->drag(), (Vec2{0, 0})) << "it starts at rest under the finger";
    ASSERT_TRUE(stick->dragOrigin());
    // The origin is stored with y counted from the bottom: 1080 - 200 = 880.
    EXPECT_EQ(*stick->dragOrigin(), (Vec2{1100, 880}));
    send(mouse(SDL_MOUSEMOTION, 1100 + 75, 200));
    // Deflection is measured from where the drag began, not from the ring: 75 / 150 = 0.5.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // The drag leaves the top of the window, and the deflection still stops at 1.
    send(mouse(SDL_MOUSEMOTION, 1100, 200 - 600));
    EXPECT_NEAR(stick->Vertical(), 1, 1e-5f);
    send(mouse(SDL_MOUSEBUTTONUP, 1100, 200 - 600));
    EXPECT_EQ(stick->drag(), (Vec2{0, 0}));
    // The origin exists only during a drag and is gone after the release.
    EXPECT_FALSE(stick->dragOrigin());

    // x = 700 is left of the area, and moving on to 900 stays outside it as well.
    send(mouse(SDL_MOUSEBUTTONDOWN, 700, 200));
    send(mouse(SDL_MOUSEMOTION, 900, 200));
    EXPECT_EQ(stick->drag(), (Vec2{0, 0})) << "outside the area";
    send(mouse(SDL_MOUSEBUTTONUP, 900, 200));
    click(400, 780);
    EXPECT_EQ(counter->clicks, 1) << "buttons keep their presses";
}

TEST_F(UiPointerTest, KeysBecomeNamedKeysAndWindowRequests) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(e.input().GetKeyDown("Escape"));
    EXPECT_FALSE(e.input().backPressed()) << "Escape is not a phone's back key";
    EXPECT_TRUE(e.input().GetKeyDown("Space"));
    EXPECT_TRUE(e.input().GetKeyDown("F11")) << "the window reads F11 and F12 as keys";
    // SDL reports a phone's back button as this key, and only this one sets backPressed.
    send(key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(e.input().backPressed());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Closing the window is not a key, so it arrives as a request for the window code to read.
    send(quit);
    EXPECT_TRUE(requests.quit);
}

TEST_F(UiPointerTest, SliderFollowsTheDragAndAnOverlayCanSwallowPresses) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 960 - 250, 80));
    // The press alone sets the value: (710 - 460) / 1000 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    // The drag goes on past the slider's end, and the value is held at 1.
    send(mouse(SDL_MOUSEMOTION, 3000, 80));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    send(mouse(SDL_MOUSEBUTTONUP, 3000, 80));

    // Returning true claims the press before the UI sees it, so the button below gets no click.
    router.setIntercept([](Vec2, Vec2) { return true; });
    click(400, 780);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_FALSE(e.input().GetMouseButton(0));
}

TEST_F(UiPointerTest, ButtonsInsideAScrollViewMoveWithItAndAreCutByItsViewport) {
    GameObject& viewObject = e.CreateObject("classicScrollRect", canvasObject);
    auto& view = viewObject.addComponent<ScrollView>();
    view.rect = centredAt({960, 540}, {800, 200});  // x 560..1360
    // The content is twice as wide as the view, which leaves 1600 - 800 = 800 to scroll.
    view.contentWidth = 1600;
    GameObject& item = e.CreateObject("arena_3", &viewObject);
    auto& arena = item.addComponent<Button>();
    // The position is relative to the content, so unscrolled it is at x = 560 + 1100 = 1660, past
    // the viewport's right edge at 1360.
    arena.rect = centredAt({1100, 100}, {200, 150});  // centre x 560 + 1100
    arena.bind(*counter, "OnClickCount");

    EXPECT_EQ(UiScreenGeometry::buttonAt(e, {1660, 540}, screen), nullptr)
        << "scrolled out of view";
    view.horizontalNormalizedPosition = 1;  // content shifted left by 800
    // The full shift brings the button to 1660 - 800 = 860, inside the viewport.
    EXPECT_NEAR(UiScreenGeometry::rect(arena, screen).center().x, 860, 1e-3f);
    EXPECT_EQ(UiScreenGeometry::buttonAt(e, {860, 540}, screen), &arena);

    // A press that travels sideways scrolls instead of clicking.
    send(mouse(SDL_MOUSEBUTTONDOWN, 860, 540));
    // Dragging right by 400 pulls the content back by half its range: 1 - 400 / 800 = 0.5.
    send(mouse(SDL_MOUSEMOTION, 860 + 400, 540));
    // The button has moved along to x = 1260, so the release is over it again; the press fails to
    // click because it became a scroll.
    send(mouse(SDL_MOUSEBUTTONUP, 860 + 400, 540));
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_NEAR(view.horizontalNormalizedPosition, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace icetag
