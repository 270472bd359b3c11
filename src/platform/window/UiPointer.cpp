#include "platform/window/UiPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

namespace {

// A press that travels this far (pixels) inside a scroll view scrolls instead of clicking.
constexpr float kScrollSlop = 12;

bool listens(const UiElement& element) {
    if (!element.visible()) return false;
    const Canvas* canvas = element.canvas();
    return canvas != nullptr && canvas->raycasterEnabled;
}

// Finds the element of type T to take a press at the point, leaving out those a panel covers. The
// highest sorting order wins, and on a tie the one that comes later in the engine's list, because
// of the >= below.
template <class T>
T* topmostAt(Engine& engine, Vec2 point, Vec2 screen) {
    T* best = nullptr;
    int bestOrder = 0;
    for (T* element : engine.FindObjectsOfType<T>()) {
        if (!listens(*element) || !UiScreenGeometry::hit(*element, point, screen) ||
            UiScreenGeometry::covered(engine, *element, point, screen))
            continue;
        // listens() has already established that the canvas is not null.
        const int order = element->canvas()->sortingOrder;
        if (best == nullptr || order >= bestOrder) {
            best = element;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace

// Targets are tried in a fixed order: button, stick, slider, scroll view. A button therefore wins
// over a slider or scroll view at the same point, whatever their canvases' sorting orders.
void UiPointer::press(int pointer, Vec2 point, Vec2 screen) {
    Grab grab{};
    grab.start = point;
    if (Button* button = UiScreenGeometry::buttonAt(engine_, point, screen)) {
        grab.kind = Kind::Button;
        grab.button = button;
        if (ScrollView* view = UiScreenGeometry::enclosingScrollView(*button)) {
            grab.scroll = view;
            // The position is noted at the press, while this is still a button grab, so that a
            // later switch to scrolling can measure from here.
            grab.startScroll = view->horizontalNormalizedPosition;
        }
    } else if (Joystick* stick = stickFor(point, screen)) {
        grab.kind = Kind::Joystick;
        grab.joystick = stick;
        // A floating stick starts where the finger comes down, so it starts at rest.
        stick->setDragOrigin(stick->floats() ? std::optional<Vec2>(point) : std::nullopt);
        // This must follow setDragOrigin, which it reads. A floating stick gets a zero drag from
        // it, while a fixed one is measured from its ring's centre and can deflect at once.
        dragJoystick(*stick, point, screen);
    } else if (Slider* slider = topmostAt<Slider>(engine_, point, screen)) {
        grab.kind = Kind::Slider;
        grab.slider = slider;
        dragSlider(*slider, point, screen);
    } else if (ScrollView* view = topmostAt<ScrollView>(engine_, point, screen)) {
        grab.kind = Kind::Scroll;
        grab.scroll = view;
        grab.startScroll = view->horizontalNormalizedPosition;
    } else {
        // A press on nothing stores no grab, so active() stays false for this pointer.
        return;
    }
    grabs_[pointer] = grab;
}

void UiPointer::move(int pointer, Vec2 point, Vec2 screen) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    Grab& grab = it->second;
    switch (grab.kind) {
        case Kind::Button:
            // Sideways travel alone counts, since views scroll horizontally. The switch is one
            // way: with the button dropped, returning to it and letting go does not click.
            if (grab.scroll && std::fabs(point.x - grab.start.x) > kScrollSlop) {
                grab.kind = Kind::Scroll;
                grab.button = nullptr;
                dragScroll(grab, *grab.scroll, point, screen);
            }
            break;
        case Kind::Joystick:
            if (Joystick* stick = grab.joystick.get()) dragJoystick(*stick, point, screen);
            break;
        case Kind::Slider:
            if (Slider* slider = grab.slider.get()) dragSlider(*slider, point, screen);
            break;
        case Kind::Scroll:
            if (ScrollView* view = grab.scroll.get()) dragScroll(grab, *view, point, screen);
            break;
    }
}

void UiPointer::release(int pointer, Vec2 point, Vec2 screen) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    const Grab grab = it->second;
    grabs_.erase(it);
    if (grab.kind == Kind::Joystick) {
        if (Joystick* stick = grab.joystick.get()) releaseStick(*stick);
    } else if (grab.kind == Kind::Button) {
        // Clicks land on release, and only if the finger is still on the button. A press
        // belongs to what it began on: a cover that came up since (an ad's) does not take it.
        Button* button = grab.button.get();
        if (button != nullptr && button->interactable && button->visible() &&
            UiScreenGeometry::hit(*button, point, screen)) {
            if (clickObserver_) clickObserver_(*button);
            button->Press();
        }
    }
}

// Ends every grab without clicking. Sticks are brought back to rest first, as they would otherwise
// keep their last drag.
void UiPointer::cancelAll() {
    for (auto& [pointer, grab] : grabs_) {
        if (Joystick* stick = grab.joystick.get()) releaseStick(*stick);
    }
    grabs_.clear();
}

bool UiPointer::holding(const Button& button) const {
    for (const auto& [pointer, grab] : grabs_) {
        if (grab.kind == Kind::Button && grab.button.get() == &button) return true;
    }
    return false;
}

Joystick* UiPointer::stickFor(Vec2 point, Vec2 screen) const {
    if (Joystick* stick = topmostAt<Joystick>(engine_, point, screen)) return stick;
    // No ring was hit, so floating areas are searched. The first free stick in the engine's order
    // is taken, without comparing sorting orders.
    for (Joystick* stick : engine_.FindObjectsOfType<Joystick>()) {
        if (!listens(*stick) || !stick->inFloatingArea(point, screen) ||
            UiScreenGeometry::covered(engine_, *stick, point, screen))
            continue;
        // One finger at a time moves it.
        bool held = false;
        for (const auto& [pointer, grab] : grabs_) held |= grab.joystick.get() == stick;
        if (!held) return stick;
    }
    return nullptr;
}

void UiPointer::releaseStick(Joystick& joystick) {
    joystick.setDrag({0, 0});
    joystick.setDragOrigin(std::nullopt);
}

void UiPointer::dragJoystick(Joystick& joystick, Vec2 point, Vec2 screen) const {
    const ScreenRect r = UiScreenGeometry::rect(joystick, screen);
    // The drag is in units of half the ring's shorter side: in a 200-pixel ring, 50 pixels from
    // the origin gives 0.5. The minimum of 1 avoids dividing by zero on an empty ring.
    const float radius = std::max(1.0f, std::min(r.w, r.h) / 2);
    Vec2 d = (point - joystick.dragOrigin().value_or(r.center())) * (1 / radius);
    const float length = d.length();
    // Beyond the ring only the direction counts: 300 pixels in that ring gives length 3, scaled
    // back to 1.
    if (length > 1) d = d * (1 / length);
    joystick.setDrag(d);
}

void UiPointer::dragSlider(Slider& slider, Vec2 point, Vec2 screen) const {
    const ScreenRect r = UiScreenGeometry::rect(slider, screen);
    // The fraction leaves 0 to 1 when the finger runs past either end. A slider without width is
    // left unchanged, as there is nothing to divide by.
    if (r.w > 0) slider.setValue((point.x - r.x) / r.w);
}

void UiPointer::dragScroll(const Grab& grab, ScrollView& view, Vec2 point, Vec2 screen) const {
    const ScreenRect viewport = UiScreenGeometry::rect(view, screen);
    const Canvas* canvas = view.canvas();
    const float k = canvas != nullptr ? UiLayout::scaleFactor(*canvas, screen) : 1.0f;
    // Content width is in canvas units and the viewport in pixels, hence the scale. Width 1000 at
    // scale 2 in a 1200-pixel viewport overflows by 800, so a drag of 200 pixels to the left adds
    // 0.25. Content that fits does not scroll.
    const float overflow = view.contentWidth * k - viewport.w;
    if (overflow <= 0) return;
    // Dragging the content left reveals its right end.
    const float position = grab.startScroll - (point.x - grab.start.x) / overflow;
    view.horizontalNormalizedPosition = std::clamp(position, 0.0f, 1.0f);
}

}  // namespace icetag
