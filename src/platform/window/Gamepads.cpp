/*
 * Turns SDL game-controller events into input for one player. A button event is mapped by keyOf
 * and pressed or released straight away, while an axis event is stored with its pad, after which
 * updateStick compares the pads and sends one stick to Input. Pads live in pads_ under their SDL
 * instance id, and motion or buttons from an id that is not there change nothing. Closing a known
 * pad or releasing everything sends the stick again, so a stale push does not linger.
 */
#include "platform/window/Gamepads.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace icetag {

const char* Gamepads::keyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Input::kPadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return Input::kPadEast;
        case SDL_CONTROLLER_BUTTON_START:
            return Input::kPadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Input::kPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Input::kPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Input::kPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Input::kPadRight;
        default:
            return nullptr;
    }
}

Gamepads::Gamepads() {
    // Pads already plugged in arrive as "added" events once the subsystem is up. Without it
    // the game still plays by keyboard, mouse and touch.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    // Closing a handle needs the subsystem still running, and members are destroyed only after
    // this body, so the pads go first.
    pads_.clear();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vec2 Gamepads::deflection(Sint16 x, Sint16 y) {
    const Vec2 raw{static_cast<float>(x) / 32767.0f, -static_cast<float>(y) / 32767.0f};
    const float length = raw.length();
    // Leaving here for a stick at rest also keeps the division by length below away from zero.
    if (length <= kDeadZone) return {};
    // The length is rescaled rather than each axis, so the direction is kept. A raw length of 0.62
    // gives (0.62 - 0.24) / 0.76 = 0.5, and a corner push of (1, 1), 1.41 long, is capped to about
    // (0.71, 0.71).
    const float stretched = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    return raw * (stretched / length);
}

bool Gamepads::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; in the other events it is the
            // instance id that keys pads_.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it == pads_.end()) return true;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.x = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.y = event.caxis.value;
            updateStick(input);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (pads_.count(event.cbutton.which) == 0) return true;
            if (const char* key = keyOf(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    input.pressKey(key);
                } else {
                    input.releaseKey(key);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::releaseAll(Input& input) {
    for (const char* key : {Input::kPadSouth, Input::kPadEast, Input::kPadStart, Input::kPadUp,
                            Input::kPadDown, Input::kPadLeft, Input::kPadRight})
        input.releaseKey(key);
    // The stored axes must go too, or the next updateStick would bring the old deflection back.
    for (auto& [id, pad] : pads_) pad.x = pad.y = 0;
    input.setPadStick({});
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may announce a pad twice (present at start and hot-plugged): keep one handle.
    if (pads_.count(id) > 0) {
        // SDL counts opens of the same device, so this gives back only the second one and the
        // stored handle stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller.reset(controller);
}

void Gamepads::close(SDL_JoystickID id, Input& input) {
    if (pads_.erase(id) == 0) return;
    // The buttons it held cannot be released any more; its stick no longer steers.
    if (pads_.empty()) releaseAll(input);
    updateStick(input);
}

// With several pads the one pushed furthest steers.
void Gamepads::updateStick(Input& input) const {
    Vec2 best;
    for (const auto& [id, pad] : pads_) {
        const Vec2 d = deflection(pad.x, pad.y);
        // Strictly greater, so on a tie the pad with the lower instance id keeps steering.
        if (d.length() > best.length()) best = d;
    }
    input.setPadStick(best);
}

}  // namespace icetag
