#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace icetag {

// The knock-out tutorial's thrown ice ball: flies straight ahead for 0.6 s, then bursts. Every
// character whose hidden block of ice lies within 3 units shows it and counts as frozen, and a
// second later the hints move on unless more than two are frozen.
class FreezeAITut : public Component {
  public:
    static constexpr double kFlightSeconds = 0.6;
    static constexpr float kBurstRadius = 3;
    static constexpr double kEffectSeconds = 2;
    static constexpr double kNextDelay = 1;
    static constexpr int kMostFrozenToGoOn = 2;

    float speed = 10;
    Prefab hit_effect;
    bool destroyed = false;
    LayerMask layerToHit = 0;
    std::vector<Ref<Collider>> hits;

    void OnEnable() override;
    void Update() override;
    const OperationTable& operations() const override;

    void DestroyMe();
    void TutNext();
};

}  // namespace icetag
