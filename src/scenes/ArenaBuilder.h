#pragma once

#include <memory>

#include "content/ArenaContent.h"
#include "platform/core/Engine.h"
#include "platform/render/SceneLighting.h"
#include "scenes/BuiltArena.h"
#include "scenes/SceneAssets.h"

namespace icetag {

// Builds one arena of the main scene from its content: lit geometry with colliders, the
// navigation mesh source, the spawn, route, pickup and player points in the arena record,
// respawn volumes and obstacles. The arena is left inactive: the director shows one at a time.
// The obstacles take their effects and footprints from `assets` (the scene's own when left
// empty).
class ArenaBuilder {
  public:
    static BuiltArena Build(Engine& engine, const ArenaContent& arena, int index,
                            std::shared_ptr<const SceneAssets> assets = nullptr);
    // The sun, ambient light, sky and fog of an arena's colour scheme.
    static SceneLighting Lighting(const ArenaAtmosphere& air);
};

}  // namespace icetag
