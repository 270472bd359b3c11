#pragma once

#include <algorithm>

#include "platform/math/DensityPixels.h"
#include "platform/math/Vec3.h"

namespace icetag {

// A strip across the top of the screen that belongs to something drawn over the game (the
// banner): canvases lay their pieces out below it and cameras draw their picture there, so
// nothing of the game is ever under it. In density-independent pixels, as ad sizes are.
struct ScreenInsets {
    float topDp = 0;

    // Pixels of the strip on a screen of that size; never more than half of it.
    float topPixels(Vec2 screen) const {
        return std::clamp(topDp * pixelsPerDp(screen), 0.0f, screen.y / 2);
    }
};

}  // namespace icetag
