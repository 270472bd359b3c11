#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class IceAttack;
class Text;

// The falling-players rig: platform i holds roster entry i between stages. While the
// characters stand on them, a platform under a character that went through shines gold and
// one under a character about to fall is dark, and the caption says which is which.
class FallingPlayers : public Component {
  public:
    static constexpr Color kThroughColour{1.0f, 0.8f, 0.2f, 1};
    static constexpr Color kFallingColour{0.22f, 0.26f, 0.36f, 1};

    std::vector<Ref<GameObject>> cubes;
    Ref<Text> caption;

    // One platform per roster entry, coloured by whether it went through; the platforms past
    // the roster go, so no empty one stands in the row. The caption counts both.
    void ShowFor(const std::vector<Ref<IceAttack>>& roster);
    void OnDisable() override;
};

}  // namespace icetag
