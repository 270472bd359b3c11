#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class Button;

// A running match pauses when the window loses focus (another window raised, the desktop
// switched), as if the player had pressed the pause button; nothing else changes.
class PauseOnFocusLoss : public Component {
  public:
    Ref<Button> pause;

    void Update() override;
};

}  // namespace icetag
