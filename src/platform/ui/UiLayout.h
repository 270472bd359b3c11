#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/ui/RectLayout.h"

namespace icetag {

class Engine;
class Button;
class UiElement;
class Canvas;

// Screen placement and hit testing of the retained UI, shared by the renderer and input.
class UiLayout {
  public:
    // Reference pixels to screen pixels for a canvas drawn on a screen of this size.
    static float scaleFactor(const Canvas& canvas, Vec2 screen);
    // Where the canvas lays its pieces out: the screen below the engine's top inset.
    static ScreenRect layoutArea(const Canvas& canvas, Vec2 screen);
    static ScreenRect screenRect(const UiElement& element, Vec2 screen);
    // The topmost reachable button under a screen point (later canvases and later siblings
    // draw on top), or null.
    static Button* buttonAt(Engine& engine, Vec2 point, Vec2 screen);
    // Reachable buttons bound to an operation, in creation order.
    static std::vector<Button*> reachableButtons(Engine& engine, std::string_view operation);
};

}  // namespace icetag
