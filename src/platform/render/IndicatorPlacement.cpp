#include "platform/render/IndicatorPlacement.h"

#include <algorithm>
#include <cmath>

namespace icetag {

IndicatorPlacement IndicatorPlacement::place(const ScreenPoint& target, Vec2 screen, float margin) {
    IndicatorPlacement out;
    const Vec2 p = target.pixel;
    out.onScreen = target.inFront && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    const Vec2 centre{screen.x / 2, screen.y / 2};
    Vec2 d = p - centre;
    // Behind the camera the projection is mirrored already (CameraView::worldToScreen); a
    // target straight behind still needs a side to point to.
    if (d.length() < 1e-3f) d = {0, 1};
    const float len = d.length();
    out.direction = {d.x / len, d.y / len};
    out.angleRadians = std::atan2(out.direction.y, out.direction.x);
    if (out.onScreen) {
        out.position = p;
        return out;
    }
    // Slide from the centre along the direction until the margin rectangle's edge.
    const float halfW = std::max(1.0f, centre.x - margin);
    const float halfH = std::max(1.0f, centre.y - margin);
    const float tx = std::fabs(out.direction.x) > 1e-6f ? halfW / std::fabs(out.direction.x) : 1e9f;
    const float ty = std::fabs(out.direction.y) > 1e-6f ? halfH / std::fabs(out.direction.y) : 1e9f;
    const float t = std::min(tx, ty);
    out.position = centre + out.direction * t;
    return out;
}

}  // namespace icetag
