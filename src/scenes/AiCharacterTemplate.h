#pragma once

#include <memory>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace icetag {

struct SceneAssets;

// The AI characters the director spawns: four kinds that differ in speed, skins and the items
// they may wear. All walk slower than the player, so a player who chases a hider catches it.
// They start without ice balls: a hider never throws in the classic mode, and in a knock-out
// stage an AI arms itself at the ice pickups.
class AiCharacterTemplate {
  public:
    static constexpr int kKinds = 4;

    struct Kind {
        const char* name;
        float speed;
        std::vector<int> skins;  // the last one is never worn
    };
    static const Kind& kind(int index);

    // Scene objects every copy refers to: the slow-motion camera pair a hider switches off.
    struct SceneLinks {
        Ref<GameObject> blendlist_camera;
        Ref<GameObject> camera;
    };

    static Prefab Make(std::shared_ptr<const GameContent> content, const SceneAssets& assets,
                       SceneLinks links, int kind);
};

}  // namespace icetag
