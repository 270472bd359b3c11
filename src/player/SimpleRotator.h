#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Turns its object a fixed step every frame about the world axes. The step is per frame, so
// it turns faster at higher frame rates.
class SimpleRotator : public Component {
  public:
    // Degrees per frame about the world x, y and z axes, times `speed`.
    Vec3 rotation;
    float speed = 1;

    void Update() override;
};

}  // namespace icetag
