#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Marks a character the camera must never lose behind the scenery: whatever stands between
// the drawing camera and it is drawn see-through (SceneDrawer). The primary focus is the
// player; the others count while they are near a primary one.
class OcclusionFocus : public Component {
  public:
    bool primary = false;
    // The points kept in sight, from the object's position (chest and head).
    Vec3 low{0, 0.8f, 0};
    Vec3 high{0, 1.6f, 0};
    // Others nearer a primary focus than this are kept in sight too.
    static constexpr float kNearby = 9;
};

}  // namespace icetag
