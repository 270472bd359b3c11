#pragma once

#include "platform/render/SceneLighting.h"

namespace icetag {

// The rule every lit place of the game follows: a face that looks up takes the sky's ambient
// and nearly all of the sun, and past 1 in any channel a pale paint clips to flat white and
// loses its shading. The ceiling leaves room for the bright rim that faces seen edge-on get.
struct LightCeiling {
    static constexpr float kBrightestUpwardLight = 0.9f;

    // The light dimmed, every source by one factor (which keeps the sky's tint and the faces'
    // contrast), until sun and sky together reach at most the ceiling in every channel.
    static SceneLighting Apply(SceneLighting light);
};

}  // namespace icetag
