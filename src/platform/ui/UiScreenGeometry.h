#pragma once

#include <optional>

#include "platform/math/Vec3.h"
#include "platform/ui/RectLayout.h"

namespace icetag {

class Button;
class Engine;
class ScrollView;
class UiElement;

// Where UI elements really are on screen: the layout's rectangle moved by the scrolling of
// every enclosing scroll view and cut by their viewports. Drawing and pointer hit tests both
// go through here so that what is tapped is what is seen. Screen pixels, origin bottom left.
class UiScreenGeometry {
  public:
    static ScreenRect rect(const UiElement& element, Vec2 screen);
    // The intersection of the enclosing scroll views' viewports; nullopt when none.
    static std::optional<ScreenRect> clip(const UiElement& element, Vec2 screen);
    // The element's rectangle contains the point and no viewport hides it there.
    static bool hit(const UiElement& element, Vec2 point, Vec2 screen);
    // The topmost reachable button under the point that no panel covers there: higher canvas
    // sorting order wins, then the later one.
    static Button* buttonAt(Engine& engine, Vec2 point, Vec2 screen);
    // A visible panel that takes presses (an Image with `blocksPresses`) is drawn over the
    // element at the point.
    static bool covered(Engine& engine, const UiElement& element, Vec2 point, Vec2 screen);
    // `a` is drawn after `b`: on a canvas of higher sorting order, or later in the same
    // canvas's tree (a child after its parent and its earlier siblings).
    static bool drawnAfter(const UiElement& a, const UiElement& b);
    // The nearest scroll view the element lies in on its canvas, or null.
    static ScrollView* enclosingScrollView(const UiElement& element);
};

}  // namespace icetag
