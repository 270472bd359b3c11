#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "meta/StoredProgress.h"
#include "platform/ui/Canvas.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

// Where the two results panels sit across the screen (anchor and pivot alike): some 60 to 70
// pixels in from the edges of a 1280 x 720 window, clear of the winner between them.
constexpr float kResultsPanelX = 0.07f, kResultsPanelWidth = 660;
constexpr float kUnlockPanelX = 0.926f;
constexpr float kTitleOnResultsBottom = 515;

// The new-item panel from the bottom up: the OK button, the item's name, its icon and the
// title, each clear of the next.
constexpr float kUnlockPanelHeight = 580;
constexpr float kOkBottom = 34, kOkHeight = 110;
constexpr float kNameBottom = 158, kNameHeight = 80;
constexpr float kIconBottom = 250, kIconSide = 190;
constexpr float kTitleBottom = 450, kTitleHeight = 100;

constexpr const char* kCategoryIcon[5] = {"mitten", "shirt", "top_hat", "mouth", "eyes"};
constexpr const char* kCategoryWord[5] = {"GLOVE", "OUTFIT", "HAT", "MOUTH", "EYES"};
// The victories the win ladder rewards: one display each, then one for every later victory.
constexpr int kLadderLength = 64;

// What the victory that finds `wins` in the win count shows: the item the ladder grants when
// the shop has it, a secret item of that category when the ladder runs past the shop's list,
// and a trophy once the ladder is done.
void unlockDisplay(Engine& engine, GameObject& panel, const OutfitContent& outfits, int wins,
                   MainUi& ui) {
    GameObject& display = MakeGroup(engine, "unlock_" + std::to_string(wins), panel);
    std::string caption = "CHAMPION!";
    std::string icon = "trophy";
    for (const ItemCategory& category : ItemCategory::all()) {
        if (wins < category.firstWinUnlock || wins > category.lastWinUnlock) continue;
        const auto& list = outfits.items[static_cast<size_t>(category.index)];
        caption = static_cast<size_t>(wins) < list.size()
                      ? list[static_cast<size_t>(wins)].name
                      : std::string("SECRET ") + kCategoryWord[category.index];
        icon = kCategoryIcon[category.index];
    }
    MakeImage(engine, "item_icon", display, CentredAbove(kIconBottom, kIconSide, kIconSide),
              UiStyle::Gold, icon);
    MakeText(engine, "item_name", display, CentredAbove(kNameBottom, 460, kNameHeight), caption,
             46);
    display.SetActive(false);
    ui.unlockDisplays.emplace_back(&display);
}

}  // namespace

void BuildResultsUi(Engine& engine, MainUi& ui, const OutfitContent& outfits) {
    GameObject& canvas = ui.mainCanvas->gameObject();

    // The results panel on the left, the new item on the right and their buttons under them:
    // the winner stands on its podium between them, a little right of the middle.
    GameObject& panel =
        MakeImage(engine, "levelCompleteUI", canvas,
                  at(kResultsPanelX, 0.54f, kResultsPanelWidth, 640), UiStyle::Panel, "", 44)
            .gameObject();
    ui.levelCompleteUI = &panel;
    // From the bottom up: the progress bar, the coins, the prize, the time and the title.
    ui.gameOverText = &MakeText(engine, "gameOverText", panel,
                                CentredAbove(kTitleOnResultsBottom, kResultsPanelWidth - 40, 110),
                                "VICTORY", 88, UiStyle::Gold);
    ui.timeTakenText =
        &MakeText(engine, "timeTakenText", panel, CentredAbove(455, kResultsPanelWidth - 80, 55),
                  "", 42, UiStyle::Ice);
    ui.timeTakenText->gameObject().SetActive(false);
    // A lost knock-out run: where the prize would be, what the player scored against what the
    // stage asked, on up to three lines.
    ui.knockOutSummaryText =
        &MakeText(engine, "knockOutSummaryText", panel,
                  CentredAbove(190, kResultsPanelWidth - 80, 240), "", 44, UiStyle::Paper);
    ui.knockOutSummaryText->gameObject().SetActive(false);
    GameObject& prize = MakeGroup(engine, "_1stPrize", panel);
    MakeImage(engine, "prize_icon", prize, CentredAbove(282, 170, 170), UiStyle::Gold, "crown");
    MakeText(engine, "prize_caption", prize, CentredAbove(190, 400, 80), "1ST PLACE", 54);
    ui.firstPrize = &prize;
    ui.pillar = &MakeImage(engine, "pillar", panel, CentredAbove(20, kResultsPanelWidth - 80, 24),
                           UiStyle::Ice, "", 12);
    ui.pillar->gameObject().SetActive(false);
    GameObject& coins =
        MakeImage(engine, "coins_result", panel, CentredAbove(64, 380, 100), UiStyle::Shade, "", 40)
            .gameObject();
    // The coin on the left, the amount centred in the rest, clear of the coin up to 99999.
    MakeImage(engine, "coin_icon", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {72, 72}},
              UiStyle::Gold, "coin");
    ui.totalCoinsText = &MakeText(engine, "totalCoinsText", coins,
                                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {116, 0}, {240, 90}}, "0", 56);
    coins.SetActive(false);
    panel.SetActive(false);

    // The button row: child 0 plays on, child 1 goes home.
    GameObject& row = MakeGroup(engine, "levelCompleteBtns", canvas);
    ui.levelCompleteBtns = &row;
    ui.nextBtn =
        &MakeButton(engine, "next_btn", row, at(0.125f, 0.1f, 440, 150), "PLAY AGAIN", UiStyle::Go);
    ui.resultsHomeBtn =
        &MakeButton(engine, "results_home_btn", row, at(0.873f, 0.1f, 300, 150), "", UiStyle::Deep);
    AddIcon(engine, ui.resultsHomeBtn->gameObject(), "home", UiStyle::Paper);
    row.SetActive(false);

    GameObject& unlock =
        MakeImage(engine, "unlockedItemUI", canvas,
                  at(kUnlockPanelX, 0.56f, 500, kUnlockPanelHeight), UiStyle::Panel, "", 44)
            .gameObject();
    ui.unlockedItemUI = &unlock;
    MakeText(engine, "unlock_title", unlock, CentredAbove(kTitleBottom, 480, kTitleHeight),
             "NEW ITEM!", 70, UiStyle::Gold);
    for (int wins = 0; wins <= kLadderLength; ++wins)
        unlockDisplay(engine, unlock, outfits, wins, ui);
    ui.okBtn = &MakeButton(engine, "ok_btn", unlock, CentredAbove(kOkBottom, 260, kOkHeight), "OK",
                           UiStyle::Go);
    unlock.SetActive(false);
}

}  // namespace icetag
