#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "platform/ui/Canvas.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

constexpr const char* kTabCaptions[5] = {"GLOVES", "BODY", "HATS", "MOUTHS", "EYES"};
constexpr Color kClear{1, 1, 1, 0};
constexpr float kNameSize = 46;
constexpr float kTabCaptionSize = 24;
constexpr float kTabPitch = 160;
// The item and skin rows: a name between two arrows, clear of both.
constexpr float kItemRowY = 0.72f, kSkinRowY = 0.54f;
constexpr float kArrowOffset = 320, kArrowSide = 120, kNameWidth = 500;
// Where the panel sits: right of the character, which steps aside on the left.
constexpr float kPanelX = 0.85f, kPanelHeight = 760;
// The lower part of the panel from the bottom up: the buy/equip button, the refusal message
// and the price, each clear of the next.
constexpr float kBuyBottom = 46, kBuyHeight = 120;
constexpr float kMessageBottom = 176, kMessageHeight = 56;
constexpr float kPriceBottom = 240, kPriceHeight = 96;

// An arrow button left (-1) or right (+1) of a row's name.
RectLayout beside(int side, float rowY) {
    return RectLayout::anchored({0.5f, rowY}, {static_cast<float>(side) * kArrowOffset, 0},
                                {kArrowSide, kArrowSide});
}

GameObject& hint(Engine& engine, const char* name, GameObject& parent, const RectLayout& rect,
                 const char* sprite, Color colour) {
    GameObject& o = MakeImage(engine, name, parent, rect, colour, sprite).gameObject();
    o.SetActive(false);
    return o;
}

}  // namespace

void BuildShopUi(Engine& engine, MainUi& ui, const OutfitContent&) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    GameObject& shop = MakeGroup(engine, "characterSelectionUI", canvas);
    ui.characterSelectionUI = &shop;
    GameObject& panel = MakeImage(engine, "shop_panel", shop, at(kPanelX, 0.44f, 820, kPanelHeight),
                                  UiStyle::Panel, "", 40)
                            .gameObject();

    for (int c = 0; c < 5; ++c) {
        const float x = kTabPitch * static_cast<float>(c - 2);
        Image& tab = MakeImage(engine, std::string("tab_") + kTabCaptions[c], panel,
                               RectLayout::anchored({0.5f, 0.9f}, {x, 0}, {148, 84}),
                               c == 0 ? UiStyle::Ice : UiStyle::Paper, "", 24);
        ui.tabImages.emplace_back(&tab);
        ui.tabs[c] =
            &MakeButton(engine, "tab_button", tab.gameObject(), RectLayout::stretch(), "", kClear);
        MakeText(engine, "tab_caption", ui.tabs[c]->gameObject(), RectLayout::stretch(),
                 kTabCaptions[c], kTabCaptionSize, UiStyle::Ink);

        GameObject& row =
            MakeGroup(engine, std::string("items_") + OutfitContent::names()[c], panel);
        ui.prevItem[c] =
            &MakeButton(engine, "prev_item", row, beside(-1, kItemRowY), "", UiStyle::Deep);
        AddIcon(engine, ui.prevItem[c]->gameObject(), "arrow_left", UiStyle::Paper);
        ui.nextItem[c] =
            &MakeButton(engine, "next_item", row, beside(+1, kItemRowY), "", UiStyle::Deep);
        AddIcon(engine, ui.nextItem[c]->gameObject(), "arrow_right", UiStyle::Paper);
        row.SetActive(c == 0);
        ui.arrowRows[c] = &row;
    }

    // The shown item's name between its arrows, and the skin's between the skin arrows.
    ui.itemNameText = &MakeText(engine, "itemNameText", panel, at(0.5f, kItemRowY, kNameWidth, 80),
                                "", kNameSize);
    MakeText(engine, "skin_caption", panel, at(0.5f, 0.585f, kNameWidth, 40), "SKIN", 30,
             UiStyle::Ice);
    ui.skinNameText =
        &MakeText(engine, "skinNameText", panel, at(0.5f, 0.525f, kNameWidth, 70), "", kNameSize);
    ui.prevSkin = &MakeButton(engine, "prev_skin", panel, beside(-1, kSkinRowY), "", UiStyle::Warm);
    AddIcon(engine, ui.prevSkin->gameObject(), "arrow_left", UiStyle::Paper);
    ui.nextSkin = &MakeButton(engine, "next_skin", panel, beside(+1, kSkinRowY), "", UiStyle::Warm);
    AddIcon(engine, ui.nextSkin->gameObject(), "arrow_right", UiStyle::Paper);

    GameObject& price =
        MakeImage(engine, "price_panel", panel, CentredAbove(kPriceBottom, 380, kPriceHeight),
                  UiStyle::Shade, "", 30)
            .gameObject();
    MakeImage(engine, "coin_icon", price, RectLayout::anchored({0, 0.5f}, {60, 0}, {76, 76}),
              UiStyle::Gold, "coin");
    ui.priceText = &MakeText(engine, "priceText", price,
                             RectLayout::anchored({1, 0.5f}, {-24, 0}, {200, 86}), "0", 54);

    ui.buyBtn = &MakeButton(engine, "buy_equip_btn", panel,
                            CentredAbove(kBuyBottom, 440, kBuyHeight), "", UiStyle::Go);
    ui.buyEquipText = &MakeText(engine, "buyEquipText", ui.buyBtn->gameObject(),
                                RectLayout::stretch(), "BUY ITEM", 56);

    ui.outOfCashText =
        &MakeText(engine, "outOfCashText", panel, CentredAbove(kMessageBottom, 700, kMessageHeight),
                  "NOT ENOUGH COINS", 40, UiStyle::Hot)
             .gameObject();
    ui.outOfCashText->SetActive(false);
    ui.equipText = &MakeText(engine, "equipText", shop, at(0.27f, 0.72f, 640, 110), "LOOKING GOOD!",
                             84, UiStyle::Gold)
                        .gameObject();
    ui.equipText->SetActive(false);

    // Guidance of the first-run steps: a shade, a hat picture, a hand and the arrows.
    ui.buyTutBg = &hint(engine, "buyTutBg", panel, RectLayout::stretch(), "", UiStyle::Shade);
    ui.buyTutBg->getComponent<Image>()->cornerRadius = 40;
    // Where the button comes once the hat is chosen.
    ui.buyTutHatImage = &hint(engine, "buyTutHatImage", panel, CentredAbove(kBuyBottom, 150, 150),
                              "crown", UiStyle::Gold);
    // The hand taps from the right of the button, the arrow points from its left.
    ui.customizationTutImage =
        &hint(engine, "customizationTutImage", panel,
              RectLayout::anchored({0.5f, 0}, {300, kBuyBottom - 16}, {120, 120}), "hand",
              UiStyle::Paper);
    // Beside the buy/equip button, pointing at it.
    ui.customizationTutArrow =
        &hint(engine, "customizationTutArrow", panel,
              RectLayout::anchored({0.5f, 0}, {-310, kBuyBottom + kBuyHeight / 2 - 50}, {100, 100}),
              "arrow_right", UiStyle::Gold);
    ui.customizationTutArrowOnHat = &hint(engine, "customizationTutArrowOnHat", panel,
                                          at(0.5f, 1.0f, 100, 100), "arrow_down", UiStyle::Gold);
    ui.customizationTutArrowOnArrow =
        &hint(engine, "customizationTutArrowOnArrow", panel,
              RectLayout::anchored({0.5f, 0.84f}, {kArrowOffset, 0}, {100, 100}), "arrow_down",
              UiStyle::Gold);

    ui.shopBack =
        &MakeButton(engine, "shop_back_btn", shop, at(0.07f, 0.92f, 180, 110), "", UiStyle::Deep);
    AddIcon(engine, ui.shopBack->gameObject(), "arrow_left", UiStyle::Paper);
    shop.SetActive(false);
}

}  // namespace icetag
