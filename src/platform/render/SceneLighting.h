#pragma once

#include "platform/math/Vec3.h"

namespace icetag {

// Light and atmosphere of a frame; the defaults are a sunny afternoon over a toy arena.
struct SceneLighting {
    Vec3 towardsSun = Vec3{-0.45f, 0.8f, -0.35f}.normalized();
    Color sunColour{0.78f, 0.73f, 0.62f, 1};
    Color skyAmbient{0.42f, 0.47f, 0.58f, 1};
    Color groundAmbient{0.3f, 0.26f, 0.24f, 1};
    Color clearColour{0.55f, 0.8f, 0.98f, 1};
    Color fogColour{0.62f, 0.83f, 0.98f, 1};
    float fogStart = 45;
    float fogEnd = 180;
};

}  // namespace icetag
