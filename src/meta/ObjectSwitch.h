#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Shows and hides scene objects when a button calls Switch: the menu's panel changes that
// need no game logic (opening the settings, leaving the shop, backing out of the arena list).
class ObjectSwitch : public Component {
  public:
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;

    const OperationTable& operations() const override;
    void Switch();
};

}  // namespace icetag
