#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/math/Vec3.h"

namespace icetag {

class Input;

// The gamepads SDL's game-controller layer knows, opened as they are plugged in and closed
// as they go. Their buttons become the input's pad keys and the left stick its pad stick.
// Any number of pads may be attached; they all steer the one player.
class Gamepads {
  public:
    // A stick deflection below this fraction of its travel is the pad's own drift.
    static constexpr float kDeadZone = 0.24f;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Applies a controller event to `input`; false when the event is not about a pad.
    bool handle(const SDL_Event& event, Input& input);
    // Lets go of every pad button and centres the stick (the window lost focus, so releases
    // would not arrive).
    void releaseAll(Input& input);
    int attached() const { return static_cast<int>(pads_.size()); }

    // A stick's raw axes (SDL's range, y down) as a deflection in [-1, 1] with y up: zero
    // inside the dead zone, the rest of the travel stretched to the full range.
    static Vec2 deflection(Sint16 x, Sint16 y);
    // The input key of an SDL controller button, or null for buttons the game leaves alone.
    static const char* keyOf(Uint8 button);

  private:
    struct Closer {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, Closer> controller;
        Sint16 x = 0, y = 0;
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id, Input& input);
    void updateStick(Input& input) const;

    bool ready_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace icetag
