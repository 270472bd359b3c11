#pragma once

namespace icetag {

class IconPainters;

// The pictures of the tutorials' hint panels, drawn from shapes in their own colours: small
// scenes of round characters, ice, sticks and arrows. Names begin with "hint_": touch, counter,
// rescue, thaw, crowd, stick, path, two, win, ball, throw, coin, jump.
class HintIcons {
  public:
    // Hands every hint picture to the table under its name.
    static void addTo(IconPainters& painters);
};

}  // namespace icetag
