/*
 * Declares a collider described by one unscaled radius, from which makeShape derives the sphere
 * for a given scale.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace icetag {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);

    std::shared_ptr<btCollisionShape> makeShape(const Vec3& scale,
                                                ShapeCache& shapes) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace icetag
