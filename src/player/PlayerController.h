#pragma once

#include "platform/core/Component.h"

namespace icetag {

// A rolling body steered by the keyboard axes: each frame it adds a torque about the x and z
// axes, scaled by `Speed`.
class PlayerController : public Component {
  public:
    float Speed = 0;

    void Update() override;
};

}  // namespace icetag
