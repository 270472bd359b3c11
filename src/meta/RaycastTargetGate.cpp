#include "meta/RaycastTargetGate.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace icetag {

void RaycastTargetGate::Apply() {
    if (button) button->interactable = graphic && graphic->enabled();
}

}  // namespace icetag
