#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Shows the skip button while the player, through the running knock-out stage already, would
// otherwise wait out the others; the button and its key move on to what follows the stage.
// It sits on an object that stays active, the button's parent.
class StageSkip : public Component {
  public:
    // Besides the on-screen button, the player skips with this key.
    static constexpr const char* kSkipKey = "Return";

    Ref<GameObject> button;

    void Update() override;
};

}  // namespace icetag
