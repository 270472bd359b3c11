#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// "Quit IceTag?" on the desktop's home screen: Escape there asks before closing the game.
// The panel's YES quits, NO (or Escape again) closes it; what the panel would cover steps
// aside while it is up.
class QuitConfirm : public Component {
  public:
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> stepAside;

    const OperationTable& operations() const override;

    void Ask();
    void OnClickQuitYes();
    void OnClickQuitNo();
};

}  // namespace icetag
