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
constexpr float kTitleOnResultsBottom = 520;
constexpr float kCaptionBottom = 458;
constexpr float kMiddleBottom = 290, kMiddleHeight = 160;
constexpr float kFreezesBottom = 230, kTimeBottom = 176, kLineHeight = 50;
constexpr float kCoinsWidth = 560;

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
    // From the bottom up: the bar, the coins, the time, the freezes, then either the crown
    // of a win or why the match was lost, what happened, and the title.
    ui.gameOverText = &MakeText(engine, "gameOverText", panel,
                                CentredAbove(kTitleOnResultsBottom, kResultsPanelWidth - 40, 110),
                                "VICTORY", 88, UiStyle::Gold);
    ui.resultsCaptionText =
        &MakeText(engine, "resultsCaptionText", panel,
                  CentredAbove(kCaptionBottom, kResultsPanelWidth - 60, 60), "", 50);
    GameObject& prize = MakeGroup(engine, "_1stPrize", panel);
    MakeImage(engine, "prize_icon", prize, CentredAbove(kMiddleBottom + 10, 150, 150),
              UiStyle::Gold, "crown");
    ui.firstPrize = &prize;
    // Where the crown would be on a win: why the match was lost, on up to three lines.
    ui.knockOutSummaryText = &MakeText(
        engine, "knockOutSummaryText", panel,
        CentredAbove(kMiddleBottom, kResultsPanelWidth - 100, kMiddleHeight), "", 42, UiStyle::Ice);
    ui.knockOutSummaryText->gameObject().SetActive(false);
    ui.resultsFreezesText =
        &MakeText(engine, "resultsFreezesText", panel,
                  CentredAbove(kFreezesBottom, kResultsPanelWidth - 80, kLineHeight), "", 42);
    ui.timeTakenText = &MakeText(engine, "timeTakenText", panel,
                                 CentredAbove(kTimeBottom, kResultsPanelWidth - 80, kLineHeight),
                                 "", 42, UiStyle::Ice);
    ui.timeTakenText->gameObject().SetActive(false);
    ui.pillar = &MakeImage(engine, "pillar", panel, CentredAbove(20, kResultsPanelWidth - 80, 24),
                           UiStyle::Ice, "", 12);
    ui.pillar->gameObject().SetActive(false);
    GameObject& coins = MakeImage(engine, "coins_result", panel, CentredAbove(64, kCoinsWidth, 100),
                                  UiStyle::Shade, "", 40)
                            .gameObject();
    // The coin, what the match paid, and the balance it counts into, up to 99999.
    MakeImage(engine, "coin_icon", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {72, 72}},
              UiStyle::Gold, "coin");
    ui.coinsEarnedText =
        &MakeText(engine, "coinsEarnedText", coins,
                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {108, 0}, {190, 90}}, "+0", 52, UiStyle::Gold);
    ui.totalCoinsText = &MakeText(engine, "totalCoinsText", coins,
                                  {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 90}}, "0", 56);
    coins.SetActive(false);
    panel.SetActive(false);

    // The button row under the results panel: the way on first and biggest (child 0), a
    // smaller PLAY AGAIN beside it after a win, and HOME on the far side.
    GameObject& row = MakeGroup(engine, "levelCompleteBtns", canvas);
    ui.levelCompleteBtns = &row;
    ui.nextBtn = &MakeButton(engine, "next_btn", row, at(kResultsPanelX, 0.1f, 400, 150),
                             "NEXT LEVEL", UiStyle::Go);
    ui.replayBtn = &MakeButton(engine, "replay_btn", row, at(kResultsPanelX, 0.1f, 400, 150),
                               "PLAY AGAIN", UiStyle::Go);
    ui.playAgainBtn = &MakeButton(engine, "play_again_btn", row, at(0.31f, 0.1f, 250, 130),
                                  "PLAY AGAIN", UiStyle::Deep);
    ui.resultsHomeBtn =
        &MakeButton(engine, "results_home_btn", row, at(0.873f, 0.1f, 300, 150), "", UiStyle::Deep);
    AddIcon(engine, ui.resultsHomeBtn->gameObject(), "home", UiStyle::Paper);
    // Between the ways on and HOME, under the winner's step: the unlock panel sits over HOME.
    ui.shopHint = &MakeText(engine, "shop_hint", row, at(0.62f, 0.1f, 360, 110),
                            "TRY YOUR NEW ITEM IN THE SHOP", 34, UiStyle::Gold)
                       .gameObject();
    for (GameObject* way :
         {&ui.replayBtn->gameObject(), &ui.playAgainBtn->gameObject(), ui.shopHint.get()})
        way->SetActive(false);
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
