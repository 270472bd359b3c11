#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Joystick;

// How a gamepad works the UI. One button at a time has the focus, drawn with a ring while a
// pad is the last device used (never for mouse or touch players).
// - The D-pad (and, out of a match, the left stick) moves it to the nearest button that way;
//   south presses it; east presses the first `back` a player could press; start the first
//   of `pause`. The first pad press after the mouse or a finger only shows the ring.
// - Only buttons that show, are interactable and no panel covers can have it, and none of
//   `pause` and `actions` (they have pad buttons of their own) unless `first` names it. One
//   scrolled out of its list is scrolled into view.
// - It starts on the first of `first` that can have it, else on the one at the top left; a
//   button of `first` that comes up (a panel opening, the results' next step) takes it; when
//   its button goes it returns to the latest button it pressed that shows again (back from
//   the shop, to the shop's button), else starts anew.
// - While the match is played (`stick` shows and nothing covers it) the pad's left stick is
//   the stick, south presses the first of `actions` that shows (throw), and only buttons of
//   `first` take the focus: nothing else a pad should land on by accident.
class UiFocus : public Component {
  public:
    std::vector<Ref<Button>> first;
    std::vector<Ref<Button>> back;
    std::vector<Ref<Button>> pause;
    std::vector<Ref<Button>> actions;
    Ref<Joystick> stick;

    void Update() override;

    // The button the ring is on: null while no pad is in use or nothing can have the focus.
    Button* focused() const;
    bool playing() const;

  private:
    // Every button that can have the focus now.
    std::vector<Button*> candidates() const;
    bool canTake(const Button& button, bool whilePlaying) const;
    bool pressable(const Button& button) const;
    Button* firstCandidate(const std::vector<Button*>& all) const;
    Button* nextTowards(const std::vector<Button*>& all, Vec2 direction) const;
    bool pressFirst(const std::vector<Ref<Button>>& buttons) const;
    // `fresh`: a pad has just come into use, the focus starts anew.
    void settle(bool fresh);
    void scrollIntoView(Button& button) const;

    // A push of the left stick past this steps the focus (out of a match); it must come back
    // under the release before the next step.
    static constexpr float kStickPush = 0.6f, kStickRelease = 0.3f;

    Ref<Button> current_;
    std::vector<Ref<Button>> firstsBefore_;
    // Buttons pressed through the focus, latest last: where it goes back to.
    std::vector<Ref<Button>> pressed_;
    bool shown_ = false;
    bool stickArmed_ = true;
};

}  // namespace icetag
