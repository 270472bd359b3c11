#pragma once

#include "platform/math/Vec3.h"

namespace icetag {

// The push an explosion gives a point: away from the centre (lowered by `upwardsModifier`),
// falling off linearly to nothing at `radius` (0: no falloff), none beyond it.
inline Vec3 explosionForceAt(const Vec3& point, float explosionForce, const Vec3& explosionPosition,
                             float radius, float upwardsModifier) {
    const float distance = icetag::distance(point, explosionPosition);
    if (radius > 0 && distance > radius) return {};
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vec3 from = explosionPosition - Vec3::up() * upwardsModifier;
    Vec3 direction = (point - from).normalized();
    if (direction == Vec3{}) direction = Vec3::up();
    return direction * (explosionForce * falloff);
}

}  // namespace icetag
