#include "platform/ui/Canvas.h"
#include "scenes/MainUi.h"
#include "scenes/UiKit.h"

namespace icetag {
namespace {

// The point serves as anchor and pivot alike, so 0 puts the rectangle flush with the parent's left
// or bottom edge and 1 with its right or top. In a parent 820 wide, x = 0.5 centres a width of
// 500, leaving 160 on either side.
RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

constexpr const char* kTabCaptions[5] = {"GLOVES", "BODY", "HATS", "MOUTHS", "EYES"};
constexpr Color kClear{1, 1, 1, 0};

// Starts inactive, so a guidance picture stays out of sight until something switches it on.
GameObject& hint(Engine& engine, const char* name, GameObject& parent, const RectLayout& rect,
                 const char* sprite, Color colour) {
    GameObject& o = MakeImage(engine, name, parent, rect, colour, sprite).gameObject();
    o.SetActive(false);
    return o;
}

}  // namespace

void BuildShopUi(Engine& engine, MainUi& ui, const OutfitContent& outfits) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    GameObject& shop = MakeGroup(engine, "characterSelectionUI", canvas);
    ui.characterSelectionUI = &shop;
    GameObject& panel =
        MakeImage(engine, "shop_panel", shop, at(0.76f, 0.44f, 820, 760), UiStyle::Panel, "", 40)
            .gameObject();

    for (int c = 0; c < 5; ++c) {
        const float x = 0.12f + 0.19f * static_cast<float>(c);
        Image& tab =
            MakeImage(engine, std::string("tab_") + kTabCaptions[c], panel, at(x, 0.9f, 150, 90),
                      c == 0 ? UiStyle::Ice : UiStyle::Paper, "", 24);
        ui.tabImages.emplace_back(&tab);
        ui.tabs[c] =
            &MakeButton(engine, "tab_button", tab.gameObject(), RectLayout::stretch(), "", kClear);
        MakeText(engine, "tab_caption", ui.tabs[c]->gameObject(), RectLayout::stretch(),
                 kTabCaptions[c], 30, UiStyle::Ink);

        GameObject& row =
            MakeGroup(engine, std::string("items_") + OutfitContent::names()[c], panel);
        MakeText(
            engine, "caption", row, at(0.5f, 0.72f, 460, 80),
            std::string(kTabCaptions[c]) + " (" + std::to_string(outfits.items[c].size()) + ")",
            52);
        ui.prevItem[c] =
            &MakeButton(engine, "prev_item", row, at(0.12f, 0.72f, 120, 120), "", UiStyle::Deep);
        AddIcon(engine, ui.prevItem[c]->gameObject(), "arrow_left", UiStyle::Paper);
        ui.nextItem[c] =
            &MakeButton(engine, "next_item", row, at(0.88f, 0.72f, 120, 120), "", UiStyle::Deep);
        AddIcon(engine, ui.nextItem[c]->gameObject(), "arrow_right", UiStyle::Paper);
        row.SetActive(c == 0);
        ui.arrowRows[c] = &row;
    }

    MakeText(engine, "skin_caption", panel, at(0.5f, 0.54f, 460, 80), "SKIN", 52);
    ui.prevSkin =
        &MakeButton(engine, "prev_skin", panel, at(0.12f, 0.54f, 120, 120), "", UiStyle::Warm);
    AddIcon(engine, ui.prevSkin->gameObject(), "arrow_left", UiStyle::Paper);
    ui.nextSkin =
        &MakeButton(engine, "next_skin", panel, at(0.88f, 0.54f, 120, 120), "", UiStyle::Warm);
    AddIcon(engine, ui.nextSkin->gameObject(), "arrow_right", UiStyle::Paper);

    GameObject& price =
        MakeImage(engine, "price_panel", panel, at(0.5f, 0.34f, 380, 110), UiStyle::Shade, "", 30)
            .gameObject();
    MakeImage(engine, "coin_icon", price, RectLayout::anchored({0, 0.5f}, {60, 0}, {76, 76}),
              UiStyle::Gold, "coin");
    ui.priceText = &MakeText(engine, "priceText", price,
                             RectLayout::anchored({0.6f, 0.5f}, {0, 0}, {240, 90}), "0", 58);

    ui.buyBtn =
        &MakeButton(engine, "buy_equip_btn", panel, at(0.5f, 0.13f, 440, 140), "", UiStyle::Go);
    ui.buyEquipText = &MakeText(engine, "buyEquipText", ui.buyBtn->gameObject(),
                                RectLayout::stretch(), "BUY ITEM", 60);

    ui.outOfCashText = &MakeText(engine, "outOfCashText", panel, at(0.5f, 0.24f, 700, 70),
                                 "NOT ENOUGH COINS", 46, UiStyle::Hot)
                            .gameObject();
    ui.outOfCashText->SetActive(false);
    ui.equipText = &MakeText(engine, "equipText", shop, at(0.5f, 0.78f, 900, 110), "LOOKING GOOD!",
                             84, UiStyle::Gold)
                        .gameObject();
    ui.equipText->SetActive(false);

    // Guidance of the first-run steps: a shade, a hat picture, a hand and the arrows.
    ui.buyTutBg = &hint(engine, "buyTutBg", panel, RectLayout::stretch(), "", UiStyle::Shade);
    ui.buyTutHatImage =
        &hint(engine, "buyTutHatImage", panel, at(0.5f, 0.5f, 220, 220), "crown", UiStyle::Gold);
    ui.customizationTutImage = &hint(engine, "customizationTutImage", panel,
                                     at(0.78f, 0.06f, 130, 130), "hand", UiStyle::Paper);
    ui.customizationTutArrow = &hint(engine, "customizationTutArrow", panel,
                                     at(0.5f, 0.27f, 110, 110), "arrow_down", UiStyle::Gold);
    ui.customizationTutArrowOnHat = &hint(engine, "customizationTutArrowOnHat", panel,
                                          at(0.5f, 1.0f, 100, 100), "arrow_down", UiStyle::Gold);
    ui.customizationTutArrowOnArrow =
        &hint(engine, "customizationTutArrowOnArrow", panel, at(0.88f, 0.84f, 100, 100),
              "arrow_down", UiStyle::Gold);

    ui.shopBack =
        &MakeButton(engine, "shop_back_btn", shop, at(0.07f, 0.92f, 180, 110), "", UiStyle::Deep);
    AddIcon(engine, ui.shopBack->gameObject(), "arrow_left", UiStyle::Paper);
    shop.SetActive(false);
}

}  // namespace icetag
