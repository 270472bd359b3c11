#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace icetag {

struct SceneAssets;

// The AI characters the director spawns: four kinds that differ in speed, starting ice balls,
// skins and the items they may wear. All walk slower than the player, so a player who chases
// a hider catches it.
class AiCharacterTemplate {
  public:
    static constexpr int kKinds = 4;

    struct Kind {
        const char* name;
        float speed;
        int iceBallsLeft;
        std::vector<int> skins;  // the last one is never worn
    };
    static const Kind& kind(int index);

    static Prefab Make(std::shared_ptr<const GameContent> content, const SceneAssets& assets,
                       int kind);
};

}  // namespace icetag
