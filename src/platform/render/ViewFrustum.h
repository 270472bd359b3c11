#pragma once

#include <array>

#include "platform/math/Vec3.h"
#include "platform/render/Mat4.h"

namespace icetag {

// The six planes of what a view-projection matrix shows, for leaving out pieces that cannot
// reach the picture before the GPU transforms every vertex of them.
class ViewFrustum {
  public:
    ViewFrustum() = default;
    explicit ViewFrustum(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside; a default frustum keeps everything.
    bool mayShow(const Vec3& centre, float radius) const;

  private:
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> planes_{};
    bool set_ = false;
};

// A sphere holding every point of a mesh that fits the unit cube centred on the origin, once
// `model` has placed it: its centre and radius (half the sum of the axes' lengths, which holds
// for sheared matrices too).
float unitCubeBoundingRadius(const Mat4& model);

}  // namespace icetag
