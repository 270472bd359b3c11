#pragma once

#include "platform/physics/Collider.h"

namespace icetag {

// A capsule along one local axis; `height` is the full length including both caps.
class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);

    std::shared_ptr<btCollisionShape> makeShape(const Vec3& scale,
                                                ShapeCache& shapes) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace icetag
