#pragma once

#include <memory>

#include "content/GameContent.h"
#include "platform/core/Engine.h"

namespace icetag {

// Scene 2: the classic tutorial. The player freezes a character by running into it, watches a
// friend of it break the ice, and then freezes both to finish.
struct ClassicTutorialScene {
    static constexpr int kBuildIndex = 2;
    static void Build(Engine& engine, std::shared_ptr<const GameContent> content);
};

}  // namespace icetag
