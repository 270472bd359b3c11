#pragma once

#include "platform/physics/Collider.h"

namespace icetag {

class BoxCollider : public Collider {
  public:
    // Full extents in the object's local space.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

    std::shared_ptr<btCollisionShape> makeShape(const Vec3& scale,
                                                ShapeCache& shapes) const override;

  private:
    Vec3 size_ = Vec3::one();
};

}  // namespace icetag
