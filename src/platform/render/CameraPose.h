#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace icetag {

struct CameraPose {
    Vec3 position;
    Quat rotation = Quat::identity();
    float fieldOfView = 60;

    // Smoothly from a to b; t is clamped to [0, 1].
    static CameraPose blend(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace icetag
