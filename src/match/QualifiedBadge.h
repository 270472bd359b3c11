#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Shows `badge` while the player has gone through the running knock-out stage, so that the
// freeze count past the target reads as done rather than as a count still to reach.
class QualifiedBadge : public Component {
  public:
    Ref<GameObject> badge;

    void Update() override;
};

}  // namespace icetag
