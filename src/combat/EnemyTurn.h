#pragma once

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace icetag {

// The seeker AI. So far only the throw clock that the player's dodge re-arms: the seeker counts
// frames in `ice_bowl_time` and throws when the count reaches a multiple of 5000; `thrown`
// holds while a throw is out. Its chase and throw come with the seeker work.
class EnemyTurn : public Component {
  public:
    static EnemyTurn* instance() { return Singleton<EnemyTurn>::Get(); }

    float ice_bowl_time = 0;
    bool thrown = false;

    void Awake() override { Singleton<EnemyTurn>::TryRegister(*this); }
};

}  // namespace icetag
