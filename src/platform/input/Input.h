#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"

namespace icetag {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

// What the player does this frame, filled by the window's events or by a scenario script.
// Keys are named as in the script language ("Escape", "Space", "W", "Left", ...).
class Input {
  public:
    // Step 1, before new events arrive: ended touches go, began ones become stationary (or
    // ended, when lifted as they began), one-step key and button flags clear.
    void beginFrame();

    // Keyboard-driven "Horizontal" and "Vertical" axes in [-1, 1].
    float GetAxis(std::string_view axis) const;
    void setKeyboardAxes(float horizontal, float vertical) {
        keyboardAxes_ = {horizontal, vertical};
    }
    // A virtual stick deflection from a script or test, reported by the on-screen joystick.
    Vec2 stickOverride() const { return stick_; }
    void setStickOverride(Vec2 v) { stick_ = v; }
    // A gamepad's left stick, past its dead zone, also reported by the on-screen joystick.
    Vec2 padStick() const { return padStick_; }
    void setPadStick(Vec2 v);

    int touchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
    void addTouch(const Touch& t);
    void moveTouch(int fingerId, Vec2 position);
    void endTouch(int fingerId);

    // Button 0 is the primary (left) button, 1 the secondary (right) one.
    bool GetMouseButtonDown(int button) const {
        return button == 0 ? mouseDown_ : button == 1 && secondaryDown_;
    }
    bool GetMouseButton(int button) const {
        return button == 0 ? mouseHeld_ : button == 1 && secondaryHeld_;
    }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mouse_; }
    void setMousePosition(Vec2 p) { mouse_ = p; }
    void pressMouse();
    void releaseMouse();
    void pressSecondaryMouse();
    void releaseSecondaryMouse() { secondaryHeld_ = false; }

    bool GetKeyDown(std::string_view key) const { return keysDown_.count(std::string(key)) > 0; }
    bool GetKey(std::string_view key) const { return keysHeld_.count(std::string(key)) > 0; }
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);
    // Keys that went down this frame.
    const std::set<std::string>& keysDown() const { return keysDown_; }
    // A phone's back key, named "Back" (Escape is the desktop's own key).
    static constexpr const char* kBackKey = "Back";
    bool backPressed() const { return GetKeyDown(kBackKey); }
    // Goes down for one frame when the window loses focus.
    static constexpr const char* kFocusLostKey = "FocusLost";
    // Every key some part of the game reads: Back, Escape (back, pause), Space (throw), F11
    // (full screen), F12 (screenshot), FocusLost (pause) and the movement keys. A script's `key`
    // must name one.
    static bool isAnsweredKey(std::string_view key);

    // A gamepad's buttons are keys of their own: the face buttons by where they sit (south
    // presses, east goes back), start, and the four D-pad directions.
    static constexpr const char* kPadSouth = "PadSouth";
    static constexpr const char* kPadEast = "PadEast";
    static constexpr const char* kPadStart = "PadStart";
    static constexpr const char* kPadUp = "PadUp";
    static constexpr const char* kPadDown = "PadDown";
    static constexpr const char* kPadLeft = "PadLeft";
    static constexpr const char* kPadRight = "PadRight";
    static bool isPadKey(std::string_view key);
    // Whether the player last used a gamepad rather than a mouse or a finger: the UI shows
    // which button a pad would press only then.
    bool padInUse() const { return padInUse_; }

    // Screen size in pixels, for scripts that tap "the middle of the screen".
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

  private:
    Vec2 keyboardAxes_;
    Vec2 stick_;
    Vec2 padStick_;
    bool padInUse_ = false;
    std::vector<Touch> touches_;
    // Touches lifted in the step they began: they end in the next one.
    std::vector<int> liftedOnArrival_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    bool secondaryDown_ = false, secondaryHeld_ = false;
    Vec2 mouse_;
    std::set<std::string> keysDown_, keysHeld_;
    Vec2 screen_{1280, 720};
};

}  // namespace icetag
