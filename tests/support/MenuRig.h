#pragma once

#include <array>
#include <string>
#include <vector>

#include "meta/MenuManager.h"
#include "meta/UnlockedItems.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace icetag::testing {

// A menu on `canvas` with every view it addresses (objects named after their fields), a menu
// character with a kinematic body, and `unlockDisplays` unlock displays. Built in one build
// scope, so the fields are set before the menu's creation call.
struct MenuRig {
    MenuManager* menu = nullptr;
    GameObject* player = nullptr;
    Rigidbody* playerBody = nullptr;
    GameObject* startBtn = nullptr;
    GameObject* confetti = nullptr;
    GameObject* results = nullptr;
    GameObject* unlockPanel = nullptr;
    GameObject* prize = nullptr;
    GameObject* bg = nullptr;
    GameObject* buttons = nullptr;
    UnlockedItems* unlocks = nullptr;

    static constexpr Vec3 kModePosition{-80, 1, 5};
    static constexpr std::array<int, 5> kShopItems{12, 20, 25, 10, 10};

    // `player` may be given (the match's own character); otherwise one is made.
    static MenuRig build(Engine& engine, GameObject& canvas, int unlockDisplays = 65,
                         GameObject* character = nullptr) {
        Engine::BuildScope scope(engine);
        MenuRig rig;
        auto object = [&](const std::string& name, GameObject& parent) -> GameObject& {
            GameObject& o = engine.CreateObject(name, &parent);
            o.SetActive(false);
            return o;
        };
        rig.menu = &canvas.addComponent<MenuManager>();
        MenuManager& m = *rig.menu;
        if (character) {
            rig.player = character;
        } else {
            rig.player = &engine.CreateObject("menu_player");
            rig.player->transform().setPosition({-60, 0.5f, 2});
            rig.player->addComponent<Rigidbody>().setIsKinematic(true);
        }
        rig.playerBody = rig.player->getComponent<Rigidbody>();
        m.player = *rig.player;
        m.mainCanvas = canvas.getComponent<Canvas>();
        m.modeSelectionPlayerPos = kModePosition;
        m.totalCoinsTextMain =
            engine.CreateObject("totalCoinsTextMain", &canvas).addComponent<Text>();
        GameObject& coins = object("coins_result", canvas);
        m.totalCoinsText = engine.CreateObject("totalCoinsText", &coins).addComponent<Text>();
        m.pillar = object("pillar", canvas).addComponent<Image>();
        rig.results = &object("levelCompleteUI", canvas);
        m.levelCompleteUI = *rig.results;
        m.gameOverText = engine.CreateObject("gameOverText", rig.results).addComponent<Text>();
        rig.prize = &engine.CreateObject("_1stPrize", rig.results);
        m._1stPrize = *rig.prize;
        rig.confetti = &object("confetti", canvas);
        m.confetti = *rig.confetti;
        rig.unlockPanel = &object("unlockedItemUI", canvas);
        m.unlockedItemUI = *rig.unlockPanel;
        rig.unlocks = &rig.unlockPanel->addComponent<UnlockedItems>();
        for (int n = 0; n < unlockDisplays; ++n)
            rig.unlocks->items.emplace_back(
                &object("unlock_" + std::to_string(n), *rig.unlockPanel));
        // The shop's list lengths as shipped: the ladder runs past the hats, mouths and eyes.
        rig.unlocks->itemCounts = kShopItems;
        m.unlockedItems = *rig.unlocks;
        rig.bg = &object("bg", canvas);
        m.bg = *rig.bg;
        rig.startBtn = &engine.CreateObject("startBtn", &canvas);
        m.startBtn = *rig.startBtn;
        rig.buttons = &object("levelCompleteBtns", canvas);
        m.nextBtn = object("next_btn", *rig.buttons).addComponent<Button>().gameObject();
        m.replayBtn = object("replay_btn", *rig.buttons);
        m.playAgainBtn = object("play_again_btn", *rig.buttons);
        engine.CreateObject("home_btn", rig.buttons);
        m.shopHint = object("shop_hint", *rig.buttons);
        m.levelCompleteBtns = *rig.buttons;
        return rig;
    }

    // The unlock displays that are shown, by index.
    std::vector<int> shownUnlocks() const {
        std::vector<int> shown;
        for (size_t i = 0; i < unlocks->items.size(); ++i)
            if (unlocks->items[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

}  // namespace icetag::testing
