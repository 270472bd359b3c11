#pragma once

#include <memory>

#include "content/GameContent.h"
#include "platform/core/Engine.h"

namespace icetag {

// Scene 3: the knock-out tutorial. A friend is freed from its ice, the player picks up an ice
// ball and throws it to freeze two characters, takes a coin and rides the jump pad, which pays
// the tutorial's reward (once per device) and ends it.
struct KnockOutTutorialScene {
    static constexpr int kBuildIndex = 3;
    static void Build(Engine& engine, std::shared_ptr<const GameContent> content);
};

}  // namespace icetag
