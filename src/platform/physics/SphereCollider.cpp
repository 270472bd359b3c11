/*
 * Turns a radius and a scale into a cached Bullet sphere, and calls shapeChanged only when the
 * radius differs.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeCache.h"

namespace icetag {

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale,
                                                            ShapeCache& shapes) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return shapes.sphere(std::max(std::abs(radius_) * s, 1e-4f));
}

}  // namespace icetag
