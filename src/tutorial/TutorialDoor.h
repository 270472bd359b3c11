#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// The home screen's way into the tutorials, for a player who wants to see one again: a panel
// offering both, each of which loads its own scene.
class TutorialDoor : public Component {
  public:
    Ref<GameObject> panel;

    const OperationTable& operations() const override;

    void OnClickTutorials();
    void OnClickCloseTutorials();
    void OnClickClassicTut();
    void OnClickMulTut();
};

}  // namespace icetag
