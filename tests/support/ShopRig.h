#pragma once

#include <string>
#include <vector>

#include "meta/CharacterSelection.h"
#include "meta/Clothes.h"
#include "meta/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace icetag::testing {

// A preview character with a few items per category and three skins, dressed by its outfit
// applier, and the shop panel that browses it, with every view it addresses. Built in one
// build scope, so the fields are set before the creation calls.
struct ShopRig {
    // Items per category (gloves, body parts, hats, mouths, eyes) and their prices.
    static constexpr int kItems[5] = {3, 3, 4, 2, 2};
    static constexpr int kSkins = 3;
    // Prices differ within a category but can repeat across categories: price(0, 2) and price(1,
    // 0) are both 200, so a price alone does not identify an item.
    static int price(int category, int item) { return 100 * (category + 1) + 50 * item; }

    // Plain pointers to objects created through the engine; the rig frees nothing, so use them
    // only while the engine and those objects exist.
    Clothes* clothes = nullptr;
    CharacterSelection* shop = nullptr;
    MenuManager* menu = nullptr;
    GameObject* pricePanel = nullptr;
    GameObject* buyButton = nullptr;

    static ShopRig build(Engine& engine) {
        Engine::BuildScope scope(engine);
        ShopRig rig;
        GameObject& character = engine.CreateObject("preview");
        auto& clothes = character.addComponent<Clothes>();
        rig.clothes = &clothes;
        for (int c = 0; c < 5; ++c)
            for (int p = 0; p < kItems[c]; ++p) {
                GameObject& item = engine.CreateObject(
                    "item_" + std::to_string(c) + "_" + std::to_string(p), &character);
                item.SetActive(false);
                clothes.list(c)->emplace_back(&item);
            }
        for (int k = 0; k < kSkins; ++k) {
            GameObject& skin = engine.CreateObject("skin_" + std::to_string(k), &character);
            skin.addComponent<MeshRenderer>().setEnabled(false);
            clothes.skins.emplace_back(&skin);
        }

        GameObject& canvas = engine.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        rig.menu = &canvas.addComponent<MenuManager>();
        rig.menu->totalCoinsTextMain =
            engine.CreateObject("totalCoinsTextMain", &canvas).addComponent<Text>();
        GameObject& panel = engine.CreateObject("characterSelectionUI", &canvas);
        CharacterSelection& shop = panel.addComponent<CharacterSelection>();
        rig.shop = &shop;
        shop.clothes = &clothes;
        shop.menuManager = rig.menu;
        for (const Ref<GameObject>& skin : clothes.skins)
            shop.characters.emplace_back(skin->getComponent<MeshRenderer>());
        rig.pricePanel = &engine.CreateObject("price_panel", &panel);
        shop.priceText = engine.CreateObject("priceText", rig.pricePanel).addComponent<Text>();
        rig.buyButton = &engine.CreateObject("buy_btn", &panel);
        rig.buyButton->addComponent<Button>();
        shop.buyEquipText = engine.CreateObject("buyEquipText", rig.buyButton).addComponent<Text>();
        shop.itemNameText = engine.CreateObject("itemNameText", &panel).addComponent<Text>();
        auto hidden = [&](const char* name) {
            GameObject& o = engine.CreateObject(name, &panel);
            o.SetActive(false);
            return Ref<GameObject>(&o);
        };
        shop.confetti = hidden("confetti");
        shop.outOfCashText = hidden("outOfCashText");
        shop.customizationTutImage = hidden("customizationTutImage");
        shop.customizationTutArrow = hidden("customizationTutArrow");
        shop.customizationTutArrowOnHat = hidden("customizationTutArrowOnHat");
        shop.customizationTutArrowOnArrow = hidden("customizationTutArrowOnArrow");
        shop.equipText = hidden("equipText");
        shop.buyTutBg = hidden("buyTutBg");
        shop.buyTutHatImage = hidden("buyTutHatImage");
        ItemsPriceData* tables[5] = {&shop.glovesData, &shop.bodyPartsData, &shop.hatsData,
                                     &shop.mouthsData, &shop.eyesData};
        for (int c = 0; c < 5; ++c)
            for (int p = 0; p < kItems[c]; ++p) {
                tables[c]->prices.push_back(price(c, p));
                shop.itemNames[static_cast<size_t>(c)].push_back("ITEM " + std::to_string(c) + "." +
                                                                 std::to_string(p));
            }
        return rig;
    }

    // The shown items of a category, by index.
    std::vector<int> shown(int category) const {
        std::vector<int> out;
        const auto& items = *clothes->list(category);
        // Reads each item's own flag, whatever the state of its parents.
        for (size_t p = 0; p < items.size(); ++p)
            if (items[p]->activeSelf()) out.push_back(static_cast<int>(p));
        return out;
    }
    // The skins whose renderer is on, by index.
    std::vector<int> skinsShown() const {
        // Stays empty when no renderer is on, and holds several indexes if more than one skin was
        // left on.
        std::vector<int> out;
        for (size_t k = 0; k < clothes->skins.size(); ++k)
            if (clothes->skins[k]->getComponent<MeshRenderer>()->enabled())
                out.push_back(static_cast<int>(k));
        return out;
    }
};

}  // namespace icetag::testing
