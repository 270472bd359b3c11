#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Joystick;

// How a gamepad works the UI. One button at a time has the focus, drawn with a ring while a
// pad is in use (never for mouse or touch players): the D-pad moves it to the nearest
// button that way, south presses it, east presses the first `back` a player could press,
// start the first of `pause`. Only buttons that show, are interactable, and no panel covers
// can have it, and none of `pause` and `actions` (they have pad buttons of their own) unless
// `first` names it; one scrolled out of its list is scrolled into view. A player who last
// used the mouse or a finger first sees the ring: that press neither moves it nor presses.
// When a pad comes into use or the focus has nowhere to be, it goes to the first such button
// of `first`, else to the one at the top left; a button of `first` that comes up (a panel
// opening, the next step of the results) takes it.
//
// While the match is played (`stick` shows and nothing covers it) the stick is the pad's
// own left stick, south presses the first of `actions` that shows (throw), and only buttons
// of `first` take the focus: a running match has nothing else a pad should land on by
// accident.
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

    Ref<Button> current_;
    std::vector<Ref<Button>> firstsBefore_;
    bool shown_ = false;
};

}  // namespace icetag
