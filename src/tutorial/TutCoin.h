#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The knock-out tutorial's coin as the player takes it: it goes, and the tutorial hears of it.
class TutCoin : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace icetag
