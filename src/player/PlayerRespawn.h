#pragma once

#include <cstddef>

#include "platform/core/Component.h"

namespace icetag {

// A respawn surface: the player who touches it is put back at the current arena's player
// spawn point; an AI character at the arena's next spawn point in turn, starting from a random
// one, so that characters falling together do not land on one another. Velocity is kept.
class PlayerRespawn : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override;

  private:
    size_t next_ = 0;
    bool started_ = false;
};

}  // namespace icetag
