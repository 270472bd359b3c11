#include "platform/render/IndicatorPlacement.h"

#include <algorithm>
#include <cmath>

namespace icetag {

namespace {

bool within(const PixelRect& r, Vec2 p, float grow = 0) {
    return p.x >= r.x - grow && p.y >= r.y - grow && p.x <= r.x + r.width + grow &&
           p.y <= r.y + r.height + grow;
}

// Moves `value` out of [low, high] to the nearer side that stays within [min, max].
float stepAside(float value, float low, float high, float min, float max) {
    const bool lowFits = low >= min, highFits = high <= max;
    if (lowFits && (!highFits || value - low <= high - value)) return low;
    return highFits ? high : value;
}

}  // namespace

IndicatorPlacement IndicatorPlacement::place(const ScreenPoint& target, const PixelRect& area,
                                             float margin, std::span<const PixelRect> keepOut) {
    IndicatorPlacement out;
    const Vec2 p = target.pixel;
    const bool hidden = std::any_of(keepOut.begin(), keepOut.end(),
                                    [&](const PixelRect& r) { return within(r, p); });
    out.onScreen = target.inFront && within(area, p) && !hidden;
    const Vec2 centre = area.centre();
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
    const float halfW = std::max(1.0f, area.width / 2 - margin);
    const float halfH = std::max(1.0f, area.height / 2 - margin);
    const float tx = std::fabs(out.direction.x) > 1e-6f ? halfW / std::fabs(out.direction.x) : 1e9f;
    const float ty = std::fabs(out.direction.y) > 1e-6f ? halfH / std::fabs(out.direction.y) : 1e9f;
    const bool onTopOrBottom = ty <= tx;
    Vec2 at = centre + out.direction * std::min(tx, ty);
    // Along the edge off whatever lies there; a few rounds settle rectangles side by side.
    for (std::size_t round = 0; round <= keepOut.size(); ++round) {
        bool moved = false;
        for (const PixelRect& r : keepOut) {
            if (!within(r, at, margin)) continue;
            if (onTopOrBottom) {
                at.x = stepAside(at.x, r.x - margin - 1, r.x + r.width + margin + 1,
                                 area.x + margin, area.x + area.width - margin);
            } else {
                at.y = stepAside(at.y, r.y - margin - 1, r.y + r.height + margin + 1,
                                 area.y + margin, area.y + area.height - margin);
            }
            moved = true;
        }
        if (!moved) break;
    }
    out.position = at;
    return out;
}

}  // namespace icetag
