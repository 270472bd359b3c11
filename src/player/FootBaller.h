#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class PowerUp;

// The mouth of a football goal: a ball entering it fires the goal's coin. Once that coin has
// been taken (or is gone) the goal does nothing.
class FootBaller : public Component {
  public:
    Ref<PowerUp> powerUp;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace icetag
