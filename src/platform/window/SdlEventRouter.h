#pragma once

#include <SDL.h>

#include <functional>
#include <set>

#include "platform/math/Vec3.h"

namespace icetag {

class Input;
class UiPointer;

// What the window itself must do after an event.
struct WindowRequests {
    bool quit = false;
};

// Turns SDL events into the engine's input state and UI pointer presses. Keys keep SDL's
// names ("W", "Space", "Escape", "Left", "F11"; a phone's back key is "Back"); WASD and the
// arrow keys drive the "Horizontal" and "Vertical" axes. Positions become
// drawable pixels with the origin at the bottom left. Mouse events that SDL makes up from a
// finger reach the mouse state but not the UI, which the finger itself already reached.
class SdlEventRouter {
  public:
    // Sees every new press first; returning true swallows it and its release (a modal
    // overlay). Points as above.
    using Intercept = std::function<bool(Vec2 point, Vec2 drawable)>;

    explicit SdlEventRouter(UiPointer& pointer) : pointer_(pointer) {}

    void setIntercept(Intercept intercept) { intercept_ = std::move(intercept); }

    // windowSize: SDL window coordinates; drawable: pixels (they differ on dense screens).
    void handle(const SDL_Event& event, Input& input, Vec2 windowSize, Vec2 drawable,
                WindowRequests& requests);
    // Sets the keyboard axes from the keys held now.
    static void updateKeyboardAxes(Input& input);

  private:
    bool swallowed(Vec2 point, Vec2 drawable) const {
        return intercept_ && intercept_(point, drawable);
    }

    UiPointer& pointer_;
    Intercept intercept_;
    bool mouseSwallowed_ = false;
    std::set<int> fingersSwallowed_;
};

}  // namespace icetag
