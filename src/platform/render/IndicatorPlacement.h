#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/CameraView.h"

namespace icetag {

// Where the off-screen indicator of one target goes on a screen of the given size, in
// pixels with the origin top left.
struct IndicatorPlacement {
    bool onScreen = false;
    Vec2 position;   // the target itself when on screen, the arrow tip on the edge otherwise
    Vec2 direction;  // unit vector from the screen centre towards the target
    float angleRadians = 0;  // of `direction`, 0 pointing right, growing clockwise (y down)

    // `margin` keeps arrows that many pixels inside the edge.
    static IndicatorPlacement place(const ScreenPoint& target, Vec2 screen, float margin);
};

}  // namespace icetag
