#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// One end of a portal: the player entering it comes out at `portal_to_travel`. For a moment
// after a move every portal ignores the player, so coming out inside the other end's volume
// does not send the player straight back.
class PortalTrigger : public Component {
  public:
    static constexpr double kGuardSeconds = 0.1;

    Ref<GameObject> portal_to_travel;

    void OnTriggerEnter(Collider& other) override;
    const OperationTable& operations() const override;

    void ResetPos();
};

}  // namespace icetag
