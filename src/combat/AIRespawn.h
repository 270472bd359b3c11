#pragma once

#include "platform/core/Component.h"

namespace icetag {

// A solid volume below or around an arena: an AI character lying on it (only a knocked-down
// character's dynamic body touches it) is put back at once at a random spawn point of the
// arena in play, and its agent is switched on again.
class AIRespawn : public Component {
  public:
    void OnCollisionStay(const Collision& collision) override;
};

}  // namespace icetag
