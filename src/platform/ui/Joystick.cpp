/*
 * Sums the stick's input sources for each axis and tests whether a point falls in the floating
 * area.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace icetag {

namespace {
float clampAxis(float v) { return std::clamp(v, -1.f, 1.f); }
}  // namespace

float Joystick::Horizontal() const {
    const Input& in = engine().input();
    // The sum is clamped, not each source: a drag of 0.8 plus a pad at 0.5 gives 1, and opposite
    // pushes cancel out.
    return clampAxis(drag_.x + in.stickOverride().x + in.padStick().x + in.GetAxis("Horizontal"));
}

bool Joystick::inFloatingArea(Vec2 point, Vec2 screen) const {
    if (!floats() || screen.x <= 0 || screen.y <= 0) return false;
    const Vec2 at{point.x / screen.x, point.y / screen.y};
    return at.x >= floatingAreaMin.x && at.x <= floatingAreaMax.x && at.y >= floatingAreaMin.y &&
           at.y <= floatingAreaMax.y;
}

float Joystick::Vertical() const {
    const Input& in = engine().input();
    return clampAxis(drag_.y + in.stickOverride().y + in.padStick().y + in.GetAxis("Vertical"));
}

}  // namespace icetag
