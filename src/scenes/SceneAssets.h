#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace icetag {

class AnimatorController;

// The templates and animation controllers the main scene's components copy and swap: effects,
// the ice ball, the ice pickup and footprints.
struct SceneAssets {
    using Controller = std::shared_ptr<const AnimatorController>;

    Controller playerLocomotion;
    Controller playerJump;
    Controller victory;
    Controller defeat;
    Controller fallPlayers;
    Controller matchMaking;
    Controller enemyLocomotion;

    Prefab hitEffect;
    Prefab freezeEffect;
    Prefab pickupEffect;
    Prefab iceBall;
    Prefab iceCubeCollectable;
    Prefab footprint;
    Prefab mudFootprint;
    Prefab seekerBowl;

    static std::shared_ptr<const SceneAssets> Make();
};

}  // namespace icetag
