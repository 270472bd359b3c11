#include "scenes/ShopWiring.h"

#include <algorithm>
#include <cctype>

#include "layouts/UiKit.h"
#include "meta/CharacterSelection.h"
#include "meta/Clothes.h"
#include "meta/CustomizationBgHandler.h"
#include "meta/ObjectSwitch.h"
#include "meta/UnlockedItems.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreenGeometry.h"
#include "scenes/MainSceneBuilder.h"
#include "scenes/MenuWorld.h"
#include "services/AdsManager.h"

namespace icetag {

namespace {

// The house ads advertise the shop: a tap on one presses the shop button, as soon as a player
// could (at home; a tap made during a match waits for it).
void leadHouseAdsToTheShop(Engine& engine, Button& shopButton) {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    ads->openHouseAdDestination = [&engine, button = Ref<Button>(shopButton)] {
        Button* shop = button.get();
        if (!shop || !shop->reachable()) return false;
        const Vec2 screen = engine.input().screenSize();
        if (UiScreenGeometry::covered(engine, *shop, UiScreenGeometry::rect(*shop, screen).center(),
                                      screen))
            return false;
        shop->Click();
        return true;
    };
}

// Position of the hats in the category order of gloves, body, hats, mouths and eyes.
constexpr int kHats = 2;

// The letter is taken as unsigned char because toupper is undefined for negative values, which a
// plain char can hold for bytes beyond ASCII.
std::string capitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The shop's confetti: a burst from the character's shoulders that rains down in front of the
// shop camera, not up out of its view.
void burstAroundTheCharacter(GameObject& confetti) {
    confetti.transform().setPosition(MenuWorld::kModeSelectionPosition + Vec3{0, 2.2f, -1.2f});
    // An object with no particle system is moved and otherwise left alone.
    if (auto* pieces = confetti.getComponent<ParticleSystem>()) {
        pieces->burstCount = 120;
        pieces->ratePerSecond = 30;
        pieces->speedMin = 2.5f;
        pieces->speedMax = 4.5f;
        pieces->spreadDegrees = 60;
        pieces->gravity = 0.3f;
        pieces->sizeMin = 0.12f;
        pieces->sizeMax = 0.22f;
    }
}

// Copies one category's prices into the form the shop component takes. The category indexes the
// table directly, so it must be a valid category number.
ItemsPriceData pricesOf(const GameContent& content, int category) {
    const auto& table = content.prices.prices[static_cast<size_t>(category)];
    return ItemsPriceData{{table.begin(), table.end()}};
}

}  // namespace

// The item lists are taken by category number, so whatever fills parts.items must keep this order,
// or hats would be worn as gloves. Call it once per character, since each call adds a component.
Clothes& ShopWiring::Dress(CharacterParts& parts) {
    auto& clothes = parts.root->addComponent<Clothes>();
    clothes.gloves = parts.items[0];
    clothes.bodyParts = parts.items[1];
    clothes.hats = parts.items[2];
    clothes.mouths = parts.items[3];
    clothes.eyes = parts.items[4];
    clothes.skins = parts.skins;
    return clothes;
}

void ShopWiring::Wire(Engine& engine, MainScene& scene, const GameContent& content) {
    MainUi& ui = scene.ui;
    Clothes& playing = Dress(scene.player.parts);
    Clothes& shown = Dress(scene.player.display);

    auto& shop = ui.characterSelectionUI->addComponent<CharacterSelection>();
    for (const Ref<GameObject>& skin : scene.player.display.skins)
        shop.characters.emplace_back(skin->getComponent<MeshRenderer>());
    shop.animator = scene.player.display.animator;
    shop.priceText = ui.priceText;
    shop.buyEquipText = ui.buyEquipText;
    shop.glovesData = pricesOf(content, 0);
    shop.bodyPartsData = pricesOf(content, 1);
    shop.hatsData = pricesOf(content, 2);
    shop.mouthsData = pricesOf(content, 3);
    shop.eyesData = pricesOf(content, 4);
    shop.clothes = &shown;
    shop.confetti = scene.world.shopConfetti;
    burstAroundTheCharacter(*scene.world.shopConfetti);
    shop.outOfCashText = ui.outOfCashText;
    shop.customizationTutImage = ui.customizationTutImage;
    shop.customizationTutArrow = ui.customizationTutArrow;
    shop.customizationTutArrowOnHat = ui.customizationTutArrowOnHat;
    shop.customizationTutArrowOnArrow = ui.customizationTutArrowOnArrow;
    shop.equipText = ui.equipText;
    shop.menuManager = scene.menu;
    shop.buyTutBg = ui.buyTutBg;
    shop.buyTutHatImage = ui.buyTutHatImage;
    shop.itemNameText = ui.itemNameText;
    shop.skinNameText = ui.skinNameText;
    shop.loadingCover = ui.loadingStageCanvas;
    for (int c = 0; c < OutfitContent::kCategories; ++c)
        for (const OutfitItem& item : content.outfits.items[static_cast<size_t>(c)])
            shop.itemNames[static_cast<size_t>(c)].push_back(capitals(item.name));
    for (const SkinContent& skin : content.outfits.skins)
        shop.skinNames.push_back(capitals(skin.name));

    if (UnlockedItems* unlocks = ui.unlockedItemUI->getComponent<UnlockedItems>()) {
        static const char* const icons[] = {"mitten", "shirt", "top_hat", "mouth", "eyes"};
        unlocks->winsPerUnlock = content.prices.winsPerUnlock;
        for (int c = 0; c < OutfitContent::kCategories; ++c) {
            const auto k = static_cast<size_t>(c);
            unlocks->itemCounts[k] = static_cast<int>(content.outfits.items[k].size());
            unlocks->itemNames[k] = shop.itemNames[k];
            unlocks->categoryIcons[k] = icons[c];
        }
    }

    GameObject& panel = *ui.characterSelectionUI;
    auto& tabs = panel.addComponent<CustomizationBgHandler>();
    tabs.bg = ui.tabImages;
    tabs.selectedColor = UiStyle::Ice;

    // Opening the shop starts on the gloves page.
    auto& firstPage = engine.CreateObject("shop_first_page", &panel).addComponent<ObjectSwitch>();
    for (int c = 0; c < OutfitContent::kCategories; ++c)
        (c == 0 ? firstPage.show : firstPage.hide).push_back(ui.arrowRows[c]);
    Bind(*ui.shopBtn, firstPage, "Switch");
    Bind(*ui.shopBtn, shop, "OnClickCharacterSelection");
    Bind(*ui.shopBtn, shop, "OnClickCategory", 0);
    Bind(*ui.shopBtn, tabs, "OnClick", 0);
    Bind(*ui.shopBack, shop, "OnClickBack");
    leadHouseAdsToTheShop(engine, *ui.shopBtn);
    Bind(*ui.shopBack, playing, "OnChangeClothes");
    for (int c = 0; c < OutfitContent::kCategories; ++c) {
        Bind(*ui.tabs[c], tabs, "OnClick", c);
        Bind(*ui.tabs[c], shop, "OnClickCategory", c);
        Bind(*ui.prevItem[c], shop, "OnClickPrevItem", c);
        Bind(*ui.nextItem[c], shop, "OnClickNextItem", c);
    }
    Bind(*ui.tabs[kHats], shop, "OnClickHat");
    Bind(*ui.nextItem[kHats], shop, "OnClickHatArrow");
    Bind(*ui.prevSkin, shop, "OnClickPrevCharacter");
    Bind(*ui.nextSkin, shop, "OnClickNextCharacter");
    Bind(*ui.buyBtn, shop, "OnClickBuy");
    Bind(*ui.buyBtn, shop, "OnClickEquip");
}

}  // namespace icetag
