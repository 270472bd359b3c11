#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

class NavigationWorld;

// Cuts its footprint out of the navigation mesh while enabled on an active object, so agents
// plan around it; switching it off gives the ground back. Follows its object when moved.
class NavMeshObstacle : public Component {
  public:
    enum class Shape { Box, Capsule };

    ~NavMeshObstacle() override;

    Shape shape() const { return shape_; }
    void setShape(Shape s);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    // Box: full extents in the object's local space.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    // Capsule: an upright cylinder.
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationWorld;
    void changed();

    NavigationWorld* world_ = nullptr;
    uint32_t obstacle_ = 0;
    uint64_t syncedVersion_ = ~uint64_t{0};
    Shape shape_ = Shape::Box;
    Vec3 center_;
    Vec3 size_ = Vec3::one();
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace icetag
