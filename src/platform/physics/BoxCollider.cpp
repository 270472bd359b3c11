/*
 * Turns a box's full size and its object's scale into a Bullet box shape obtained through the
 * shape cache.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeCache.h"

namespace icetag {

void BoxCollider::setSize(const Vec3& s) {
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale,
                                                         ShapeCache& shapes) const {
    Vec3 half = icetag::scale(size_, scale) * 0.5f;
    // Mirrored scales give negative halves, and a flat side would give zero. Halves of 0.5, 0.5
    // and 0.02 get margin 0.01.
    half = {std::max(std::abs(half.x), 1e-4f), std::max(std::abs(half.y), 1e-4f),
            std::max(std::abs(half.z), 1e-4f)};
    // The margin sits inside the box; keep it small against tiny pieces.
    return shapes.box(toBt(half), std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
}

}  // namespace icetag
