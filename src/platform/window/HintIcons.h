#pragma once

#include <string_view>

#include "platform/math/Vec3.h"
#include "platform/render/UiPainter.h"

namespace icetag {

// The pictures of the tutorials' hint panels, drawn from shapes in their own colours: small
// scenes of round characters, ice, sticks and arrows. Names begin with "hint_": touch, counter,
// rescue, thaw, crowd, stick, path, two, win, ball, throw, coin, jump.
class HintIcons {
  public:
    // False for a name that is not one of them.
    static bool draw(UiPainter& painter, std::string_view name, const PixelRect& box);
};

}  // namespace icetag
