#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The ice pickup's own part: it leaves the arena as soon as a character touches it, so that
// each pickup is collected once (the collector places the replacements).
class IcePickup : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace icetag
