#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Engine;
class Joystick;
class ScrollView;
class Slider;
class UiElement;

// Routes mouse and finger presses to the retained UI: a press on a button clicks it when
// released over it, a press on the joystick drags its stick, on a slider sets its value, on
// a scroll view (or a button inside one, once the finger travels) scrolls it. Only elements
// that are visible on a canvas whose raycaster is on take part. Points are screen pixels,
// origin bottom left.
class UiPointer {
  public:
    static constexpr int kMouse = -1;
    // Told about every click just before the button runs it (the input recorder).
    using ClickObserver = std::function<void(Button&)>;

    explicit UiPointer(Engine& engine) : engine_(engine) {}

    void press(int pointer, Vec2 point, Vec2 screen);
    void move(int pointer, Vec2 point, Vec2 screen);
    void release(int pointer, Vec2 point, Vec2 screen);
    void cancelAll();
    void setClickObserver(ClickObserver observer) { clickObserver_ = std::move(observer); }

    // Buttons currently held down, for pressed feedback.
    bool holding(const Button& button) const;
    bool active(int pointer) const { return grabs_.count(pointer) > 0; }

  private:
    enum class Kind { Button, Joystick, Slider, Scroll };
    struct Grab {
        Kind kind;
        Ref<Button> button;
        Ref<Joystick> joystick;
        Ref<Slider> slider;
        Ref<ScrollView> scroll;
        Vec2 start;
        float startScroll = 0;
    };

    // The stick a press there takes: one whose ring holds the point, else a floating one
    // whose area does and that no other finger holds.
    Joystick* stickFor(Vec2 point, Vec2 screen) const;
    static void releaseStick(Joystick& joystick);
    void dragJoystick(Joystick& joystick, Vec2 point, Vec2 screen) const;
    void dragSlider(Slider& slider, Vec2 point, Vec2 screen) const;
    void dragScroll(const Grab& grab, ScrollView& view, Vec2 point, Vec2 screen) const;

    Engine& engine_;
    std::map<int, Grab> grabs_;
    ClickObserver clickObserver_;
};

}  // namespace icetag
