/*
 * Builds Bullet capsules from a radius, a full height and an axis, and reports changed values so
 * that the shape can be rebuilt.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace icetag {

void CapsuleCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale,
                                                             ShapeCache& /*shapes*/) const {
    const float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    const int axis = static_cast<int>(direction_);
    // A capsule's cross-section stays round, so the larger sideways scale wins. Radius 0.5 and
    // height 2 along Y, scaled by (2, 1, 1), give r = 1 and cylinder = 2 - 2 = 0: a sphere.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius_) * across, 1e-4f);
    const float cylinder = std::max(std::abs(height_) * s[axis] - 2 * r, 0.0f);
    switch (direction_) {
        case Axis::X:
            return std::make_shared<btCapsuleShapeX>(r, cylinder);
        case Axis::Z:
            return std::make_shared<btCapsuleShapeZ>(r, cylinder);
        case Axis::Y:
            break;
    }
    // Bullet's plain capsule already runs along Y.
    return std::make_shared<btCapsuleShape>(r, cylinder);
}

}  // namespace icetag
