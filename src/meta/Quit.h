#pragma once

#include "platform/core/Component.h"

namespace icetag {

// Closes the application, without asking, on the frame the back key goes down, unless an ad
// is up: the key closes the ad then.
class Quit : public Component {
  public:
    void Update() override;
};

}  // namespace icetag
