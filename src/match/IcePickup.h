#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace icetag {

class IceAttack;

// The ice pickup's own part: it leaves the arena as soon as a character free to collect it
// touches it, so that each pickup is collected once (the collector places the replacements).
// A character still busy with its last pickup (a knocked-down AI flying over, say) leaves it
// for the others; were it to take it away unpaid, nobody would place new ones and the stage
// would run out of ice.
class IcePickup : public Component {
  public:
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    // The characters busy with a pickup as the frame's physics step begins: the character's
    // own side of a contact may hear it first and be busy with this very pickup by now.
    std::vector<const IceAttack*> busy_;
};

}  // namespace icetag
