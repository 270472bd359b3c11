#pragma once

#include <memory>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "scenes/CharacterBuilder.h"

namespace icetag {

class IceAttack;
class PlayerManager;
class PlayerMovement;
struct SceneAssets;
struct MainUi;

// The player's character in the main scene with its attack and movement components, wearing
// every item of the shop's lists (hidden until the stored outfit shows them).
struct PlayerCharacter {
    // Where the playing character waits while the menus show the display character: on the
    // menu's x (the director puts it there) but out of the menu camera's sight.
    static constexpr Vec3 kWaitingPosition{-84.28f, 0, -25};
    // Where the display character stands on the home screen, facing the menu camera.
    static constexpr Vec3 kHomePosition{-84.28f, 0, 0};
    static constexpr Vec3 kHomeEuler{0, -180, 0};
    // The running speed mud and boosters return to.
    static constexpr float kRunSpeed = 3.2f;

    CharacterParts parts;
    // The character the home menu, the mode selection and the shop show.
    CharacterParts display;
    Ref<IceAttack> iceAttack;
    Ref<PlayerMovement> movement;
    Ref<PlayerManager> state;

    static PlayerCharacter Build(Engine& engine, const GameContent& content,
                                 const SceneAssets& assets, const MainUi& ui);
};

}  // namespace icetag
