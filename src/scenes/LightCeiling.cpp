/*
 * Dims sun, sky and ground light together when sun plus sky is too bright in its strongest
 * channel.
 */
#include "scenes/LightCeiling.h"

#include <algorithm>

#include "scenes/SceneKit.h"

namespace icetag {

SceneLighting LightCeiling::Apply(SceneLighting light) {
    const float upward =
        std::max({light.sunColour.r + light.skyAmbient.r, light.sunColour.g + light.skyAmbient.g,
                  light.sunColour.b + light.skyAmbient.b});
    if (upward <= kBrightestUpwardLight) return light;
    // A strongest sum of 1.2 gives 0.9 / 1.2 = 0.75.
    const float k = kBrightestUpwardLight / upward;
    light.sunColour = Shade(light.sunColour, k);
    light.skyAmbient = Shade(light.skyAmbient, k);
    light.groundAmbient = Shade(light.groundAmbient, k);
    return light;
}

}  // namespace icetag
