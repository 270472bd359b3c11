#pragma once

#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "layouts/MainUi.h"
#include "platform/core/Engine.h"
#include "scenes/BuiltArena.h"
#include "scenes/MenuWorld.h"
#include "scenes/PlayerCharacter.h"

namespace icetag {

class GameController;
class MenuManager;
class SoundManager;
struct SceneAssets;

// Scene 1: the home menu, the shop, the director, the arenas, the characters and the results.
struct MainScene {
    std::shared_ptr<const SceneAssets> assets;
    MainUi ui;
    PlayerCharacter player;
    MenuWorld world;
    std::vector<BuiltArena> arenas;
    // The AI character templates; a spawn picks one at random.
    std::vector<Prefab> enemies;
    Ref<GameController> director;
    Ref<SoundManager> sound;
    Ref<MenuManager> menu;

    static MainScene Build(Engine& engine, std::shared_ptr<const GameContent> content);
};

}  // namespace icetag
