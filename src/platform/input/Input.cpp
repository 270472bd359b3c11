#include "platform/input/Input.h"

#include <algorithm>

namespace icetag {

void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;
    for (int id : liftedOnArrival_) {
        auto lifted = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::Ended;
        });
        if (lifted != touches_.end()) lifted->phase = TouchPhase::Ended;
    }
    liftedOnArrival_.clear();
    mouseDown_ = mouseUp_ = secondaryDown_ = false;
    keysDown_.clear();
}

float Input::GetAxis(std::string_view axis) const {
    if (axis == "Horizontal") return keyboardAxes_.x;
    if (axis == "Vertical") return keyboardAxes_.y;
    return 0;
}

void Input::setPadStick(Vec2 v) {
    padStick_ = v;
    // A centred stick doesn't claim the pad, so a resting gamepad reporting zeros can't take over
    // from the mouse.
    if (v.x != 0 || v.y != 0) padInUse_ = true;
}

void Input::addTouch(const Touch& t) {
    padInUse_ = false;
    Touch copy = t;
    copy.phase = TouchPhase::Began;
    touches_.push_back(copy);
}

void Input::moveTouch(int fingerId, Vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
            t.position = position;
            // A touch that begins and moves within one frame stays Began, at its new position, so
            // its start isn't lost.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}

void Input::endTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended) continue;
        // A tap that came and went between two steps (a slow frame) still begins in this one.
        if (t.phase == TouchPhase::Began) {
            liftedOnArrival_.push_back(fingerId);
        } else {
            t.phase = TouchPhase::Ended;
        }
        return;
    }
}

void Input::pressMouse() {
    padInUse_ = false;
    // A repeated press while held raises no second down flag. A press and release within one frame
    // leave both the down and up flags set, with the button no longer held.
    if (!mouseHeld_) mouseDown_ = true;
    mouseHeld_ = true;
}

void Input::releaseMouse() {
    if (mouseHeld_) mouseUp_ = true;
    mouseHeld_ = false;
}

void Input::pressSecondaryMouse() {
    if (!secondaryHeld_) secondaryDown_ = true;
    secondaryHeld_ = true;
}

void Input::pressKey(const std::string& key) {
    if (isPadKey(key)) padInUse_ = true;
    // Must be checked before the key joins keysHeld_, or no press would count as new. Key repeat
    // is filtered out the same way.
    if (!keysHeld_.count(key)) keysDown_.insert(key);
    keysHeld_.insert(key);
}

void Input::releaseKey(const std::string& key) { keysHeld_.erase(key); }

bool Input::isAnsweredKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        kBackKey, kFocusLostKey, "Escape", "Space", "Return", "F11",  "F12",  "W",
        "A",      "S",           "D",      "Up",    "Down",   "Left", "Right"};
    for (std::string_view known : kKeys)
        if (key == known) return true;
    return isPadKey(key);
}

bool Input::isPadKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {kPadSouth, kPadEast, kPadStart, kPadUp,
                                                 kPadDown,  kPadLeft, kPadRight};
    for (std::string_view known : kKeys)
        if (key == known) return true;
    return false;
}

}  // namespace icetag
