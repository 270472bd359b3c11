#pragma once

#include <algorithm>

#include "platform/math/Vec3.h"

namespace icetag {

// Density-independent pixels, as ad sizes and the reserved banner strip are given: a phone
// shows about 360 of them across its short side.
inline float pixelsPerDp(Vec2 screen) { return std::min(screen.x, screen.y) / 360.0f; }

}  // namespace icetag
