#pragma once

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace icetag {

// The tutorial step that waits for its coin: the knock-out tutorial's hint sequence, which
// registers as it does under its own name.
class TutorialCoinStep : public Component {
  public:
    static TutorialCoinStep* instance() { return Singleton<TutorialCoinStep>::Get(); }

    // The tutorial coin was taken.
    virtual void OnTutorialCoin() = 0;
};

}  // namespace icetag
