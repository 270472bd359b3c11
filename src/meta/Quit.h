#pragma once

#include "platform/core/Component.h"

namespace icetag {

// Closes the application, without asking, on the frame the back key goes down.
class Quit : public Component {
  public:
    void Update() override;
};

}  // namespace icetag
