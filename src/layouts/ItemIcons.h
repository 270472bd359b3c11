#pragma once

namespace icetag {

class IconPainters;

// Pictures of the things a player wins and wears, drawn from shapes in one colour and its
// shades: "mitten", "shirt", "top_hat", "mouth", "eyes", "trophy", and "hand" (a hand that
// points up and to the left at what to tap).
class ItemIcons {
  public:
    // Hands every item picture to the table under its name.
    static void addTo(IconPainters& painters);
};

}  // namespace icetag
