#pragma once

#include "platform/core/Engine.h"

namespace icetag {

struct MainScene;

// What a knock-out player reads the match by: the target's ring and pointer, "YOU" over the
// player, the line to an ice pickup when out of ice, and the answer to a throw with no ball.
struct KnockOutGuides {
    static void Build(Engine& engine, MainScene& scene);
};

}  // namespace icetag
