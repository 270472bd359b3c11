#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace icetag {

// A patch of mud: the player or an AI hider that steps in runs slowly for a while and leaves
// this mud's footprints. The player's slow run is a set speed, not a factor; an AI's agent
// speed is halved on every contact until its own reset.
class MudTrigger : public Component {
  public:
    static constexpr double kSlowSeconds = 2;
    static constexpr float kAiSpeedFactor = 0.5f;

    Prefab left_foot_print;
    Prefab right_foot_print;

    void OnCollisionEnter(const Collision& collision) override;
    const OperationTable& operations() const override;

    void ResetSpeed();
};

}  // namespace icetag
