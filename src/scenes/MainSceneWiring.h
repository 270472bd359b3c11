#pragma once

#include "content/GameContent.h"
#include "platform/core/Engine.h"

namespace icetag {

class ChangeAIPath;
struct MainScene;

// Sets the scene fields of the main scene's components and binds its buttons.
struct MainSceneWiring {
    static void WireDirector(MainScene& scene, const GameContent& content, GameObject& aiPath);
    static void WirePlayer(MainScene& scene);
    static void WireMenu(MainScene& scene, ChangeAIPath& aiPath);
    // The arena list's level and wins line; after WireMenu, which makes the unlock ladder.
    static void WireLadderLine(MainScene& scene, const GameContent& content);
    static void WireSound(MainScene& scene);
    static void BindButtons(Engine& engine, MainScene& scene);
};

}  // namespace icetag
