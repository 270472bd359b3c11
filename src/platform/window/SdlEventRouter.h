#pragma once

#include <SDL.h>

#include <functional>
#include <set>
#include <utility>

#include "platform/math/Vec3.h"
#include "platform/window/Gamepads.h"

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
// Gamepads come and go with their plug (see Gamepads).
class SdlEventRouter {
  public:
    // Sees every new press first; returning true swallows it and its release (a modal
    // overlay). Points as above.
    using Intercept = std::function<bool(Vec2 point, Vec2 drawable)>;

    // The same for a gamepad button going down, by its input key name.
    using PadIntercept = std::function<bool(const char* key)>;

    explicit SdlEventRouter(UiPointer& pointer) : pointer_(pointer) {}

    void setIntercept(Intercept intercept) { intercept_ = std::move(intercept); }
    void setPadIntercept(PadIntercept intercept) { padIntercept_ = std::move(intercept); }

    // windowSize: SDL window coordinates; drawable: pixels (they differ on dense screens).
    void handle(const SDL_Event& event, Input& input, Vec2 windowSize, Vec2 drawable,
                WindowRequests& requests);
    // Sets the keyboard axes from the keys held now.
    static void updateKeyboardAxes(Input& input);
    const Gamepads& gamepads() const { return gamepads_; }

  private:
    bool swallowed(Vec2 point, Vec2 drawable) const {
        return intercept_ && intercept_(point, drawable);
    }

    UiPointer& pointer_;
    Gamepads gamepads_;
    // A pad button swallowed on its way down, by pad and SDL button.
    bool padSwallowed(const SDL_Event& event);

    Intercept intercept_;
    PadIntercept padIntercept_;
    std::set<std::pair<SDL_JoystickID, Uint8>> padButtonsSwallowed_;
    bool mouseSwallowed_ = false;
    std::set<int> fingersSwallowed_;
};

}  // namespace icetag
