#pragma once

#include <string_view>

#include "platform/math/Vec3.h"
#include "platform/render/UiPainter.h"

namespace icetag {

// Pictures for Image.sprite, drawn from shapes so the game ships no image files:
// "circle", "ring", "star", "coin", "gem", "crown", "heart", "play", "pause", "home",
// "restart", "check", "cross", "lock", "snowflake", "arrow_left", "arrow_right", "arrow_up",
// "arrow_down", "gradient_up" (a panel fading out upwards). The game adds its own through
// IconPainters.
class UiIcons {
  public:
    // False for a name not among these.
    static bool draw(UiPainter& painter, std::string_view name, const PixelRect& box, Color colour);
};

}  // namespace icetag
