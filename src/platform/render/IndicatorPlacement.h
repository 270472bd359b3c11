#pragma once

#include <span>

#include "platform/math/Vec3.h"
#include "platform/render/CameraView.h"
#include "platform/render/UiPainter.h"

namespace icetag {

// Where the off-screen indicator of one target goes, in pixels with the origin top left.
struct IndicatorPlacement {
    bool onScreen = false;
    Vec2 position;   // the target itself when on screen, the arrow tip on the edge otherwise
    Vec2 direction;  // unit vector from the area's centre towards the target
    float angleRadians = 0;  // of `direction`, 0 pointing right, growing clockwise (y down)

    // `area` is the part of the screen where the player can see a target: a target outside
    // it, or under one of the `keepOut` rectangles (controls and counters drawn over the
    // picture), gets an arrow `margin` pixels inside the area's edge, moved along the edge
    // off any keep-out rectangle.
    static IndicatorPlacement place(const ScreenPoint& target, const PixelRect& area, float margin,
                                    std::span<const PixelRect> keepOut = {});
    static IndicatorPlacement place(const ScreenPoint& target, Vec2 screen, float margin) {
        return place(target, PixelRect{0, 0, screen.x, screen.y}, margin);
    }
};

}  // namespace icetag
