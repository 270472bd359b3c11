#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// The coin's own pop when it is taken: its drawn disc (on this object) swells, spins and fades out
// in a moment, so the pickup reads at a glance among the sparkles.
class CoinPop : public Component {
  public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kGrowth = 1.8f;
    static constexpr float kSpinDegrees = 540;

    void Start() override;
    void Update() override;

  private:
    float age_ = 0;
    Vec3 scale_;
};

}  // namespace icetag
