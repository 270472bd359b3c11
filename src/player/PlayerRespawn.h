#pragma once

#include "platform/core/Component.h"

namespace icetag {

// A respawn surface: the player or an AI character that touches it is put back at the
// current arena's spawn point. Its velocity is kept.
class PlayerRespawn : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace icetag
