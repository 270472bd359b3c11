#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// The row of platforms shown between knock-out stages: platform i carries the character at
// roster position i.
class FallingPlayers : public Component {
  public:
    std::vector<Ref<GameObject>> cubes;
};

}  // namespace icetag
