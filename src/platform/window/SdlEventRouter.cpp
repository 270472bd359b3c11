#include "platform/window/SdlEventRouter.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/window/UiPointer.h"

namespace icetag {

namespace {

// Keeps the low 30 bits of SDL's 64-bit id, which makes it a non-negative int. Down, motion and up
// must all convert this way, or a finger's later events would not match its press.
int fingerId(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

// Keys by the names scripts use; a phone's back key is "Back".
std::string keyName(SDL_Keycode key) {
    return key == SDLK_AC_BACK ? Input::kBackKey : SDL_GetKeyName(key);
}

}  // namespace

void SdlEventRouter::updateKeyboardAxes(Input& input) {
    auto held = [&](const char* a, const char* b) { return input.GetKey(a) || input.GetKey(b); };
    // Opposite keys cancel and doubled ones do not add up: D with Left gives 1 - 1 = 0, D with
    // Right gives 1.
    const float h = (held("D", "Right") ? 1.0f : 0.0f) - (held("A", "Left") ? 1.0f : 0.0f);
    const float v = (held("W", "Up") ? 1.0f : 0.0f) - (held("S", "Down") ? 1.0f : 0.0f);
    input.setKeyboardAxes(h, v);
}

// The intercept is asked only when a button goes down. The release follows what happened to the
// press, even if the intercept would answer differently by then.
bool SdlEventRouter::padSwallowed(const SDL_Event& event) {
    if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP)
        return false;
    const std::pair<SDL_JoystickID, Uint8> button{event.cbutton.which, event.cbutton.button};
    // erase() both tells whether the press was swallowed and forgets it, so the next press is
    // asked about afresh.
    if (event.type == SDL_CONTROLLERBUTTONUP) return padButtonsSwallowed_.erase(button) > 0;
    const char* key = Gamepads::keyOf(event.cbutton.button);
    if (key == nullptr || !padIntercept_ || !padIntercept_(key)) return false;
    padButtonsSwallowed_.insert(button);
    return true;
}

void SdlEventRouter::handle(const SDL_Event& event, Input& input, Vec2 windowSize, Vec2 drawable,
                            WindowRequests& requests) {
    const float sx = windowSize.x > 0 ? drawable.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? drawable.y / windowSize.y : 1;
    auto fromWindow = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
    };
    auto fromFinger = [&](float x, float y) { return Vec2{x * drawable.x, (1 - y) * drawable.y}; };

    if (padSwallowed(event) || gamepads_.handle(event, input)) return;
    switch (event.type) {
        case SDL_QUIT:
            requests.quit = true;
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) break;
            const SDL_Keycode key = event.key.keysym.sym;
            input.pressKey(keyName(key));
            updateKeyboardAxes(input);
            break;
        }
        case SDL_KEYUP:
            input.releaseKey(keyName(event.key.keysym.sym));
            updateKeyboardAxes(input);
            break;
        case SDL_MOUSEMOTION: {
            const Vec2 p = fromWindow(event.motion.x, event.motion.y);
            input.setMousePosition(p);
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                pointer_.move(UiPointer::kMouse, p, drawable);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button == SDL_BUTTON_RIGHT) {
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    input.pressSecondaryMouse();
                else
                    input.releaseSecondaryMouse();
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 p = fromWindow(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const bool synthetic = event.button.which == SDL_TOUCH_MOUSEID;
            if (down && !synthetic && swallowed(p, drawable)) {
                mouseSwallowed_ = true;
                break;
            }
            if (!down && mouseSwallowed_) {
                mouseSwallowed_ = false;
                break;
            }
            input.setMousePosition(p);
            if (down) {
                input.pressMouse();
            } else {
                input.releaseMouse();
            }
            if (synthetic) break;
            if (down) {
                pointer_.press(UiPointer::kMouse, p, drawable);
            } else {
                pointer_.release(UiPointer::kMouse, p, drawable);
            }
            break;
        }
        case SDL_FINGERDOWN: {
            const Vec2 p = fromFinger(event.tfinger.x, event.tfinger.y);
            const int id = fingerId(event.tfinger.fingerId);
            if (swallowed(p, drawable)) {
                fingersSwallowed_.insert(id);
                break;
            }
            input.addTouch({id, p, TouchPhase::Began});
            pointer_.press(id, p, drawable);
            break;
        }
        case SDL_FINGERMOTION: {
            const Vec2 p = fromFinger(event.tfinger.x, event.tfinger.y);
            const int id = fingerId(event.tfinger.fingerId);
            if (fingersSwallowed_.count(id) > 0) break;
            input.moveTouch(id, p);
            pointer_.move(id, p, drawable);
            break;
        }
        case SDL_FINGERUP: {
            const Vec2 p = fromFinger(event.tfinger.x, event.tfinger.y);
            const int id = fingerId(event.tfinger.fingerId);
            if (fingersSwallowed_.erase(id) > 0) break;
            input.moveTouch(id, p);
            input.endTouch(id);
            pointer_.release(id, p, drawable);
            break;
        }
        case SDL_WINDOWEVENT:
            // Hidden counts as gone too: a page put behind another app is hidden, and its
            // window need not lose the focus first.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // Keys released while the window was away would stay held forever.
                for (const char* key :
                     {"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space"}) {
                    input.releaseKey(key);
                }
                updateKeyboardAxes(input);
                gamepads_.releaseAll(input);
                input.pressKey(Input::kFocusLostKey);
                input.releaseKey(Input::kFocusLostKey);
            }
            break;
        default:
            break;
    }
}

}  // namespace icetag
