#pragma once

#include "platform/core/Engine.h"

namespace icetag {

// Scene 0: the game's title over a snowy backdrop while the main scene's turn comes.
struct SplashSceneBuilder {
    static void Build(Engine& engine);
};

}  // namespace icetag
