#pragma once

#include <string_view>

#include "platform/math/Vec3.h"
#include "platform/render/UiPainter.h"

namespace icetag {

// Pictures of the things a player wins and wears, drawn from shapes in one colour and its
// shades: "mitten", "shirt", "top_hat", "mouth", "eyes", "trophy", and "hand" (a hand that
// points up and to the left at what to tap).
class ItemIcons {
  public:
    // False for a name that is not one of these.
    static bool draw(UiPainter& painter, std::string_view name, const PixelRect& box, Color colour);
};

}  // namespace icetag
