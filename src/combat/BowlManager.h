#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace icetag {

class Collider;
class IceAttack;

// An ice ball: flies straight ahead for a fixed time, then bursts and freezes every character
// in reach that is neither frozen already nor the thrower, scoring each for the thrower. Balls
// are pooled by their thrower and only deactivated after a burst.
class BowlManager : public Component {
  public:
    static constexpr double kFlightSeconds = 0.6;
    static constexpr float kPlayerBurstRadius = 2;
    static constexpr float kAiBurstRadiusMin = 3.5f, kAiBurstRadiusMax = 5;
    static constexpr double kHitEffectSeconds = 2;

    float speed = 0;
    Prefab hit_effect;
    Ref<IceAttack> iceAttack;
    bool destroyed = false;
    LayerMask layerToHit = kAllLayers;
    std::vector<Ref<Collider>> hits;

    void OnEnable() override;
    void Update() override;
    const OperationTable& operations() const override;

    void DestroyMe();
};

}  // namespace icetag
