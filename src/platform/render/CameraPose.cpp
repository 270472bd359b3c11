/*
 * Blends two camera poses with a single eased weight for position, rotation and field of view, so
 * that all three stay in step.
 */
#include "platform/render/CameraPose.h"

#include <algorithm>

namespace icetag {

CameraPose CameraPose::blend(const CameraPose& a, const CameraPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep has zero slope at both ends: 0.25 becomes about 0.156, while 0.5 stays 0.5.
    const float eased = t * t * (3 - 2 * t);
    return {lerpUnclamped(a.position, b.position, eased),
            Quat::slerp(a.rotation, b.rotation, eased),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * eased};
}

}  // namespace icetag
