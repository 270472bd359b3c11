#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Joystick;
class UiElement;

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
// - Sliders out of a match take the focus too: left and right move a focused slider a step;
//   pushed on past its end, the focus moves on to what lies that way.
class UiFocus : public Component {
  public:
    std::vector<Ref<Button>> first;
    std::vector<Ref<Button>> back;
    std::vector<Ref<Button>> pause;
    std::vector<Ref<Button>> actions;
    Ref<Joystick> stick;

    void Update() override;

    // What the ring is on: null while no pad is in use or nothing can have the focus.
    UiElement* focusedElement() const;
    // The same when it is a button.
    Button* focused() const;
    bool playing() const;

  private:
    // Every button and slider that can have the focus now.
    std::vector<UiElement*> candidates() const;
    bool canTake(const UiElement& element, bool whilePlaying) const;
    bool pressable(const UiElement& element) const;
    UiElement* firstCandidate(const std::vector<UiElement*>& all) const;
    UiElement* nextTowards(const std::vector<UiElement*>& all, Vec2 direction) const;
    // Moves a focused slider a step along `direction`; false when it is not a slider or
    // already at that end.
    bool slide(Vec2 direction) const;
    bool pressFirst(const std::vector<Ref<Button>>& buttons) const;
    // `fresh`: a pad has just come into use, the focus starts anew.
    void settle(bool fresh);
    void scrollIntoView(UiElement& element) const;

    // A push of the left stick past this steps the focus (out of a match); it must come back
    // under the release before the next step.
    static constexpr float kStickPush = 0.6f, kStickRelease = 0.3f;
    // Ten presses run a slider from one end to the other.
    static constexpr float kSlideStep = 0.1f;

    Ref<UiElement> current_;
    std::vector<Ref<Button>> firstsBefore_;
    // Buttons pressed through the focus, latest last: where it goes back to.
    std::vector<Ref<Button>> pressed_;
    bool shown_ = false;
    bool stickArmed_ = true;
};

}  // namespace icetag
