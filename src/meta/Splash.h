#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The splash scene's component: opens the main scene once the splash has shown for 3 s.
class Splash : public Component {
  public:
    static constexpr double kShowSeconds = 3.0;
    static constexpr int kMainScene = 1;

    void Start() override;
    // Delayed call: replaces the splash scene with the main scene.
    void LoadLevel();

    const OperationTable& operations() const override;
};

}  // namespace icetag
