#pragma once

#include "platform/core/Component.h"

namespace icetag {

// Moves its object a fixed step backwards along its own axis every frame. The step is per
// frame, so it flies faster at higher frame rates.
class fly : public Component {
  public:
    static constexpr float kStep = 0.4f;

    void Update() override;
};

}  // namespace icetag
