/*
 * Extracts six planes from a view-projection matrix and tests bounding spheres against them. The
 * constructor stores normals that point inward, so mayShow can compare signed distances with the
 * radius.
 */
#include "platform/render/ViewFrustum.h"

#include <cmath>

namespace icetag {

ViewFrustum::ViewFrustum(const Mat4& m) : set_(true) {
    // Each plane is the last row of the matrix plus or minus another (clip space: -w..w).
    const auto row = [&](int r) {
        return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            Vec3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float offset = w[3] + sign * a[3];
            const float length = normal.length();
            if (length > 0) {
                // Dividing both parts by the same length makes the plane value a true distance,
                // comparable with a radius.
                normal = normal / length;
                offset /= length;
            }
            planes_[static_cast<std::size_t>(i++)] = {normal, offset};
        }
    }
}

bool ViewFrustum::mayShow(const Vec3& centre, float radius) const {
    if (!set_) return true;
    // One plane is enough to reject; a sphere outside near a corner may still pass all six.
    for (const Plane& p : planes_)
        if (dot(p.normal, centre) + p.offset < -radius) return false;
    return true;
}

float unitCubeBoundingRadius(const Mat4& m) {
    float sum = 0;
    for (int c = 0; c < 3; ++c) sum += Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length();
    return 0.5f * sum;
}

}  // namespace icetag
