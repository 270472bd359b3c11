#pragma once

#include <vector>

#include "platform/math/Vec3.h"

namespace icetag {

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point nearest to it
    Invalid,   // no path (a point is off the mesh, or there is no mesh)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Start, every turn, end.
    std::vector<Vec3> corners;

    float length() const {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace icetag
