#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Marks its object for the off-screen indicator: a box drawn around it while it is on
// screen and an arrow at the screen edge pointing to it while it is not, each with its own
// switch. Drawn only while the component is enabled and its object active.
class OffscreenIndicatorTarget : public Component {
  public:
    bool showBox = true;
    bool showArrow = true;
    Color colour{1.0f, 0.32f, 0.28f, 1};
    // Box side and arrow length in pixels of a 1080-pixel-high screen.
    float boxSize = 110;
    float arrowSize = 56;
    // Where on the object the marker aims, from its position (a character's chest).
    Vec3 worldOffset{0, 1, 0};
};

}  // namespace icetag
