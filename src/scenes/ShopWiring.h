#pragma once

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace icetag {

struct MainScene;

// Dresses the player's two characters from the stored outfit, gives the shop panel its
// component and binds its buttons.
struct ShopWiring {
    static void Wire(Engine& engine, MainScene& scene, const GameContent& content);
};

}  // namespace icetag
