#pragma once

#include "platform/core/Component.h"

namespace icetag {

// A one-use speed pad: the player who runs over it runs fast for a while and the pad is gone
// until its arena is opened for the next level.
class Booster : public Component {
  public:
    static constexpr double kBoostSeconds = 6;

    void OnCollisionEnter(const Collision& collision) override;
    const OperationTable& operations() const override;

    // Runs although the pad's object is inactive by then.
    void ResetSpeed();
};

}  // namespace icetag
