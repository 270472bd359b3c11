#pragma once

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace icetag {

// The thrower whose throw slows the game down until the player dodges (the seeker). It
// registers as it does under its own name.
class SlowMotionThrower : public Component {
  public:
    static SlowMotionThrower* instance() { return Singleton<SlowMotionThrower>::Get(); }

    // The player dodged: the throw is over and the count to the next one starts again.
    virtual void ThrowDodged() = 0;
};

}  // namespace icetag
