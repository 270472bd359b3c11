#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class Button;
class Image;

// A button that only takes presses while its graphic is enabled: the stage canvas's back
// button, whose graphic the director switches off until the classic tutorial has been played.
class RaycastTargetGate : public Component {
  public:
    Ref<Image> graphic;
    Ref<Button> button;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};

}  // namespace icetag
