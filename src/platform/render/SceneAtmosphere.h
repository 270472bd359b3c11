#pragma once

#include "platform/core/Component.h"
#include "platform/render/SceneLighting.h"

namespace icetag {

// The sun, ambient light, sky and fog of the scene or arena it belongs to; the first active
// one is used, the defaults otherwise. Arenas carry one each for their colour scheme.
class SceneAtmosphere : public Component {
  public:
    SceneLighting lighting;
};

}  // namespace icetag
