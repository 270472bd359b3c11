#include "platform/sdk/HouseAdGeometry.h"

#include <algorithm>

#include "platform/math/DensityPixels.h"

namespace icetag {

PixelRect HouseAdGeometry::banner(AdSize size, AdPosition position, Vec2 screen) {
    const float dp = pixelsPerDp(screen);
    const float w = std::min(screen.x, static_cast<float>(size.width) * dp);
    const float h = static_cast<float>(size.height) * dp;
    const float y = position == AdPosition::Top ? 0 : screen.y - h;
    return {(screen.x - w) / 2, y, w, h};
}

PixelRect HouseAdGeometry::closeButton(Vec2 screen) {
    const float side = 44 * pixelsPerDp(screen);
    return {screen.x - side * 1.3f, side * 0.3f, side, side};
}

PixelRect HouseAdGeometry::card(Vec2 screen) {
    const float s = std::min(screen.x, screen.y);
    return {screen.x / 2 - s * 0.45f, screen.y * 0.18f, s * 0.9f, screen.y * 0.42f + s * 0.18f};
}

}  // namespace icetag
