#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/UiKit.h"
#include "match/GameController.h"
#include "match/HudCoinCounter.h"
#include "match/MatchEnd.h"
#include "meta/CharacterSelection.h"
#include "meta/StoredProgress.h"
#include "meta/TrackEdgeFade.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/render/WorldMatrix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorCover.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/HouseAdOverlay.h"
#include "scenes/SceneCatalog.h"
#include "support/MainSceneBoot.h"
#include "support/ScreenRects.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing::describe;
using testing::expectApartInside;
using testing::inside;
using testing::overlap;

// The real main scene, headless: the menus and the results screen's panels are built with it.
class MenuLayoutTest : public ::testing::Test {
  protected:
    explicit MenuLayoutTest(bool online = false) { testing::BootMainScene(engine, online); }

    // Hidden ones too: the results panels wait inactive until a match ends.
    template <class T>
    T* element(std::string_view name) {
        for (T* e : engine.FindObjectsOfType<T>(true))
            if (e->gameObject().name() == name) return e;
        return nullptr;
    }

    Engine engine;
    const TrueTypeFont regular{TrueTypeFont::regularPath()}, bold{TrueTypeFont::boldPath()};

    // Where a label of the stage track lies against the track's view, by its drawn words.
    struct TrackPlace {
        float left, right;
        bool in, out;
    };
    TrackPlace placeOnTrack(const Text& label, const ScreenRect& port, Vec2 screen) const {
        const ScreenRect box = UiScreenGeometry::rect(label, screen);
        const float w = drawn(label, box, screen).width();
        const float left = box.x + (box.w - w) / 2, right = left + w;
        return {left, right, left >= port.x && right <= port.x + port.w,
                right <= port.x || left >= port.x + port.w};
    }

    // The label as the window draws it: at the canvas's scale, wrapped to its box.
    TextLayout drawn(const Text& label, const ScreenRect& box, Vec2 screen) const {
        const float scale = UiLayout::scaleFactor(*label.canvas(), screen);
        return TextLayout::build(label.bold ? bold : regular, label.text(),
                                 std::round(label.fontSize * scale), box.w);
    }
};

const Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {720, 1280}};

std::string nameOf(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

// A device that can show a banner: the screens keep its strip clear.
class OnlineMenuLayoutTest : public MenuLayoutTest {
  protected:
    OnlineMenuLayoutTest() : MenuLayoutTest(true) {}
};

// Every item a victory can unlock, at the window shapes the game is played in: its name fits
// on one line in its box, and name, icon, title and OK button stay clear of each other and
// inside their panel, which stays on screen.
TEST_F(MenuLayoutTest, EveryUnlockedItemsNameStaysClearOfTheOkButton) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("unlockedItemUI");
    ASSERT_NE(panel, nullptr);
    GameObject* panelObject = &panel->gameObject();
    const auto* ok = panelObject->findChild("ok_btn")->getComponent<Button>();
    const auto* title = panelObject->findChild("unlock_title")->getComponent<Text>();
    ASSERT_TRUE(panel && ok && title);
    std::vector<GameObject*> displays;
    for (std::size_t i = 0; i < panelObject->childCount(); ++i) {
        GameObject& child = panelObject->child(i);
        if (child.name().starts_with("unlock_") && child.name() != "unlock_title")
            displays.push_back(&child);
    }
    ASSERT_GT(displays.size(), 10u);

    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect panelRect = UiLayout::screenRect(*panel, screen);
        const ScreenRect okRect = UiLayout::screenRect(*ok, screen);
        const ScreenRect titleRect = UiLayout::screenRect(*title, screen);
        EXPECT_TRUE(inside(panelRect, {0, 0, screen.x, screen.y})) << describe(panelRect);
        EXPECT_TRUE(inside(okRect, panelRect)) << describe(okRect);
        EXPECT_TRUE(inside(titleRect, panelRect)) << describe(titleRect);
        for (GameObject* display : displays) {
            SCOPED_TRACE(display->name());
            const auto* name = display->findChild("item_name")->getComponent<Text>();
            const auto* icon = display->findChild("item_icon")->getComponent<Image>();
            ASSERT_TRUE(name && icon);
            const ScreenRect nameRect = UiLayout::screenRect(*name, screen);
            const ScreenRect iconRect = UiLayout::screenRect(*icon, screen);
            EXPECT_TRUE(inside(nameRect, panelRect)) << describe(nameRect);
            EXPECT_TRUE(inside(iconRect, panelRect)) << describe(iconRect);
            EXPECT_FALSE(overlap(nameRect, okRect))
                << name->text() << " at " << describe(nameRect) << ", OK at " << describe(okRect);
            EXPECT_FALSE(overlap(nameRect, iconRect)) << name->text();
            EXPECT_FALSE(overlap(iconRect, titleRect));
            const TextLayout words = drawn(*name, nameRect, screen);
            EXPECT_EQ(words.lines.size(), 1u) << name->text() << " wraps";
            EXPECT_LE(words.width(), nameRect.w) << name->text();
            EXPECT_LE(words.height(), nameRect.h) << name->text();
        }
    }
}

// The shop at each window shape: the tabs' captions fit their tabs, which stay apart; every
// item's and skin's name fits between its arrows on one line; the button, the refusal message
// and the price stay clear of each other and inside the panel.
TEST_F(MenuLayoutTest, TheShopsCaptionsAndNamesFitTheirPlaces) {
    ASSERT_EQ(engine.currentScene(), 1);
    auto* shop = engine.FindObjectOfType<CharacterSelection>(true);
    const auto* panel = element<Image>("shop_panel");
    ASSERT_TRUE(shop && panel);
    std::vector<const Image*> tabs;
    for (const char* name : {"tab_GLOVES", "tab_BODY", "tab_HATS", "tab_MOUTHS", "tab_EYES"})
        tabs.push_back(element<Image>(name));
    for (const Image* tab : tabs) ASSERT_NE(tab, nullptr);
    const UiElement* lower[] = {element<Button>("buy_equip_btn"), element<Text>("outOfCashText"),
                                element<Image>("price_panel")};
    for (const UiElement* e : lower) ASSERT_NE(e, nullptr);
    std::vector<const Button*> arrows;
    for (const char* name : {"prev_skin", "next_skin", "prev_item", "next_item"})
        arrows.push_back(element<Button>(name));
    for (const Button* a : arrows) ASSERT_NE(a, nullptr);

    // A label fits its own box on one line with each of these texts.
    auto fits = [&](Text& label, const std::vector<std::string>& texts, Vec2 screen) {
        const ScreenRect box = UiLayout::screenRect(label, screen);
        EXPECT_TRUE(inside(box, UiLayout::screenRect(*panel, screen))) << label.gameObject().name();
        for (const std::string& text : texts) {
            label.setText(text);
            const TextLayout words = drawn(label, box, screen);
            EXPECT_EQ(words.lines.size(), 1u) << text << " wraps";
            EXPECT_LE(words.width(), box.w) << text;
        }
    };
    std::vector<std::string> names;
    for (const auto& list : shop->itemNames) names.insert(names.end(), list.begin(), list.end());

    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect panelRect = UiLayout::screenRect(*panel, screen);
        EXPECT_TRUE(inside(panelRect, {0, 0, screen.x, screen.y})) << describe(panelRect);
        for (size_t t = 0; t < tabs.size(); ++t) {
            const ScreenRect tabRect = UiLayout::screenRect(*tabs[t], screen);
            EXPECT_TRUE(inside(tabRect, panelRect)) << describe(tabRect);
            if (t > 0) {
                EXPECT_FALSE(overlap(tabRect, UiLayout::screenRect(*tabs[t - 1], screen))) << t;
            }
            Text* caption = tabs[t]->gameObject().getComponentInChildren<Text>(true);
            ASSERT_NE(caption, nullptr);
            fits(*caption, {caption->text()}, screen);
        }
        fits(*shop->itemNameText, names, screen);
        fits(*shop->skinNameText, shop->skinNames, screen);
        for (const Button* a : arrows)
            for (const Text* name : {shop->itemNameText.get(), shop->skinNameText.get()})
                EXPECT_FALSE(
                    overlap(UiLayout::screenRect(*a, screen), UiLayout::screenRect(*name, screen)))
                    << a->gameObject().name() << " and " << name->gameObject().name();
        fits(*shop->buyEquipText, {"BUY ITEM", "EQUIP"}, screen);
        fits(*element<Text>("outOfCashText"), {"NOT ENOUGH COINS"}, screen);
        fits(*shop->priceText, {"88888"}, screen);
        const auto* coin = shop->priceText->gameObject().parent()->findChild("coin_icon");
        EXPECT_FALSE(overlap(UiLayout::screenRect(*shop->priceText, screen),
                             UiLayout::screenRect(*coin->getComponent<Image>(), screen)));
        for (size_t a = 0; a < std::size(lower); ++a)
            for (size_t b = a + 1; b < std::size(lower); ++b)
                EXPECT_FALSE(overlap(UiLayout::screenRect(*lower[a], screen),
                                     UiLayout::screenRect(*lower[b], screen)))
                    << lower[a]->gameObject().name() << " and " << lower[b]->gameObject().name();
    }
}

// The arena cards of the classic mode: each arena's name, on one or two lines, fits its box
// below the floor swatch, and both lie inside the card.
TEST_F(MenuLayoutTest, ArenaCardNamesStayClearOfTheirSwatches) {
    ASSERT_EQ(engine.currentScene(), 1);
    int cards = 0;
    for (Button* card : engine.FindObjectsOfType<Button>(true)) {
        if (!card->gameObject().name().starts_with("arena_btn_")) continue;
        ++cards;
        const auto* caption = card->gameObject().findChild("caption")->getComponent<Text>();
        const auto* swatch = card->gameObject().findChild("swatch")->getComponent<UiElement>();
        ASSERT_TRUE(caption && swatch);
        SCOPED_TRACE(caption->text());
        for (const Vec2 screen : kScreens) {
            SCOPED_TRACE(nameOf(screen));
            const ScreenRect cardRect = UiLayout::screenRect(*card, screen);
            const ScreenRect captionRect = UiLayout::screenRect(*caption, screen);
            const ScreenRect swatchRect = UiLayout::screenRect(*swatch, screen);
            EXPECT_TRUE(inside(captionRect, cardRect)) << describe(captionRect);
            EXPECT_TRUE(inside(swatchRect, cardRect)) << describe(swatchRect);
            EXPECT_FALSE(overlap(captionRect, swatchRect))
                << describe(captionRect) << " against " << describe(swatchRect);
            const TextLayout words = drawn(*caption, captionRect, screen);
            EXPECT_LE(words.lines.size(), 2u);
            EXPECT_LE(words.width(), captionRect.w);
            EXPECT_LE(words.height(), captionRect.h);
        }
    }
    EXPECT_EQ(cards, 6);
}

// The knock-out stage track at each stage's resting place (its marker in the middle of the
// view): every caption on the track shows whole or not at all, never cut by the view's edges.
TEST_F(MenuLayoutTest, TheStageTrackCutsNoCaptionInHalf) {
    ScrollView* view = element<ScrollView>("onlineScrollRect");
    ASSERT_NE(view, nullptr);
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect viewRect = UiScreenGeometry::rect(*view, screen);
        for (int stage = 0; stage < 3; ++stage) {
            SCOPED_TRACE("stage " + std::to_string(stage + 1));
            const auto* marker = element<UiElement>("lastImage_" + std::to_string(stage));
            ASSERT_NE(marker, nullptr);
            auto markerCentre = [&](float scroll) {
                view->horizontalNormalizedPosition = scroll;
                return UiScreenGeometry::rect(*marker, screen).center().x;
            };
            const float atStart = markerCentre(0), atEnd = markerCentre(1);
            markerCentre((viewRect.center().x - atStart) / (atEnd - atStart));
            int whole = 0;
            for (Text* label : engine.FindObjectsOfType<Text>(true)) {
                if (label->gameObject().parent() != &view->gameObject()) continue;
                const TrackPlace at = placeOnTrack(*label, viewRect, screen);
                EXPECT_TRUE(at.in || at.out) << label->text() << " from " << at.left << " to "
                                             << at.right << " in a view " << describe(viewRect);
                whole += at.in;
            }
            EXPECT_GE(whole, 2) << "the stage's own name and quota";
        }
    }
}

// While the stage track slides, a name passing the view's edge is faded out wholly: nowhere on
// the way is a visible name cut in half, and once the slide rests the names in view show.
TEST_F(MenuLayoutTest, TheSlidingStageTrackShowsNoNameCutAtItsEdges) {
    ScrollView* view = element<ScrollView>("onlineScrollRect");
    ASSERT_NE(view, nullptr);
    auto* fade = view->gameObject().getComponent<TrackEdgeFade>();
    ASSERT_NE(fade, nullptr);
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect port = UiScreenGeometry::rect(*view, screen);
        int shown = 0;
        for (int step = 0; step <= 200; ++step) {
            view->horizontalNormalizedPosition = static_cast<float>(step) / 200;
            fade->apply(screen);
            for (Text* label : engine.FindObjectsOfType<Text>(true)) {
                if (label->gameObject().parent() != &view->gameObject()) continue;
                const TrackPlace at = placeOnTrack(*label, port, screen);
                if (!at.in && !at.out) {
                    EXPECT_EQ(label->color.a, 0) << label->text() << " at scroll " << step;
                }
                shown += at.in && label->color.a == 1;
            }
        }
        EXPECT_GT(shown, 0) << "names in the middle of the view show";
    }
}

// The coin counter of the home screen and the shop, at each landscape window shape: on
// screen, clear of the banner the window draws, of what else the two screens show near it,
// and with room for a five-digit balance beside its coin.
TEST_F(MenuLayoutTest, TheCoinCounterStaysClearOfTheBannerAndTheMenus) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* coins = element<Image>("coins_panel");
    ASSERT_NE(coins, nullptr);
    const auto* icon = coins->gameObject().findChild("coin_icon")->getComponent<Image>();
    auto* balance = element<Text>("totalCoinsTextMain");
    ASSERT_TRUE(icon && balance);
    std::vector<const UiElement*> neighbours;
    for (const char* name : {"title_text", "subtitle_text"})
        neighbours.push_back(element<Text>(name));
    neighbours.push_back(element<Image>("shop_panel"));
    neighbours.push_back(element<Button>("shop_back_btn"));
    for (const UiElement* e : neighbours) ASSERT_NE(e, nullptr);
    balance->setText("88888");

    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect counter = UiLayout::screenRect(*coins, screen);
        EXPECT_TRUE(inside(counter, {0, 0, screen.x, screen.y})) << describe(counter);
        const PixelRect b = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        const ScreenRect banner{b.x, screen.y - b.y - b.height, b.width, b.height};
        EXPECT_FALSE(overlap(counter, banner))
            << describe(counter) << " against the banner at " << describe(banner);
        for (const UiElement* e : neighbours)
            EXPECT_FALSE(overlap(counter, UiLayout::screenRect(*e, screen)))
                << e->gameObject().name() << " at " << describe(UiLayout::screenRect(*e, screen));

        const ScreenRect digits = UiLayout::screenRect(*balance, screen);
        EXPECT_TRUE(inside(digits, counter)) << describe(digits);
        EXPECT_FALSE(overlap(digits, UiLayout::screenRect(*icon, screen))) << describe(digits);
        const TextLayout words = drawn(*balance, digits, screen);
        EXPECT_EQ(words.lines.size(), 1u);
        EXPECT_LE(words.width(), digits.w);
    }
}

// The arena list's ladder lines, at their longest: one line each in their boxes, on screen,
// clear of each other, of the title, the back button, the arena cards and the banner.
TEST_F(OnlineMenuLayoutTest, TheLadderLinesStayClearOfTheArenaListAndTheBanner) {
    auto* level = element<Text>("ladderText");
    auto* wins = element<Text>("ladderWinsText");
    const auto* title = element<Text>("stageSelectText");
    const auto* back = element<Image>("backBtn");
    ASSERT_TRUE(level && wins && title && back);
    level->setText("LEVEL 999 - ENCORE");
    wins->setText("999 WINS - NEW ITEM IN 10 WINS");
    std::vector<const UiElement*> others{title, back};
    for (const Button* card : engine.FindObjectsOfType<Button>(true))
        if (card->gameObject().name().starts_with("arena_btn_")) others.push_back(card);
    ASSERT_GT(others.size(), 2u);

    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const PixelRect b = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        const ScreenRect banner{b.x, screen.y - b.y - b.height, b.width, b.height};
        for (const Text* line : {level, wins}) {
            const ScreenRect box = UiLayout::screenRect(*line, screen);
            EXPECT_TRUE(inside(box, {0, 0, screen.x, screen.y})) << describe(box);
            const TextLayout words = drawn(*line, box, screen);
            EXPECT_EQ(words.lines.size(), 1u) << line->text();
            EXPECT_LE(words.width(), box.w) << line->text();
            EXPECT_FALSE(overlap(box, banner)) << line->text() << " " << describe(box);
            for (const UiElement* e : others)
                EXPECT_FALSE(overlap(box, UiLayout::screenRect(*e, screen)))
                    << line->text() << " against " << e->gameObject().name();
        }
        EXPECT_FALSE(
            overlap(UiLayout::screenRect(*level, screen), UiLayout::screenRect(*wins, screen)));
    }
}

// A panel opened over the home screen never cuts through the title nor covers the mode
// buttons: at every window shape they either stay clear of it or are hidden while it is
// open, and come back once it closes. Behind it the whole screen is dimmed, takes no press
// and hides the markers.
TEST_F(MenuLayoutTest, APanelOverTheHomeScreenCutsNoTitleWords) {
    ASSERT_EQ(engine.currentScene(), 1);
    std::vector<const UiElement*> words;
    for (const char* name : {"seek_btn", "hide_btn"}) {
        words.push_back(element<Button>(name));
        ASSERT_NE(words.back(), nullptr) << name;
    }
    for (const char* name : {"title_text", "subtitle_text"}) {
        words.push_back(element<Text>(name));
        ASSERT_NE(words.back(), nullptr) << name;
    }
    const std::pair<const char*, const char*> panels[] = {{"settings_btn", "settings_close"},
                                                          {"tutorials_btn", "tutorials_close"}};
    for (const auto& [opener, closer] : panels) {
        SCOPED_TRACE(opener);
        element<Button>(opener)->Click();
        const Button* close = element<Button>(closer);
        ASSERT_TRUE(close && close->gameObject().activeInHierarchy());
        const UiElement& panel = *close->gameObject().parent()->getComponent<Image>();
        const GameObject* backdrop = panel.gameObject().parent();
        ASSERT_NE(backdrop, nullptr);
        const auto* shade = backdrop->getComponent<Image>();
        ASSERT_NE(shade, nullptr);
        EXPECT_GT(shade->color.a, 0.3f) << "what is behind is dimmed";
        EXPECT_TRUE(shade->blocksPresses);
        EXPECT_NE(backdrop->getComponent<IndicatorCover>(), nullptr);
        for (const Vec2 screen : kScreens) {
            const ScreenRect dimmed = UiLayout::screenRect(*shade, screen);
            EXPECT_TRUE(inside({0, 0, screen.x, screen.y}, dimmed)) << "the whole screen";
            for (const UiElement* title : words) {
                if (!title->gameObject().activeInHierarchy()) continue;
                EXPECT_FALSE(overlap(UiLayout::screenRect(panel, screen),
                                     UiLayout::screenRect(*title, screen)))
                    << title->gameObject().name() << " at " << nameOf(screen);
            }
        }
        element<Button>(closer)->Click();
        for (const UiElement* title : words)
            EXPECT_TRUE(title->gameObject().activeInHierarchy()) << title->gameObject().name();
    }
}

// The sound panel at every window shape: title, captions, sliders with their knobs at either
// end, the level buttons and OK lie inside the panel and clear of each other, and each caption
// fits its box on one line.
TEST_F(MenuLayoutTest, TheSoundPanelsPiecesStayClearOfEachOther) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("settings_box");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->color.a, 1) << "nothing shows through the panel";
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect panelRect = UiLayout::screenRect(*panel, screen);
        EXPECT_TRUE(inside(panelRect, {0, 0, screen.x, screen.y})) << describe(panelRect);
        std::vector<std::pair<std::string, ScreenRect>> pieces;
        for (const char* name : {"settings_title", "music_caption", "sound_caption"}) {
            const auto* label = element<Text>(name);
            ASSERT_NE(label, nullptr) << name;
            const ScreenRect box = UiLayout::screenRect(*label, screen);
            const TextLayout words = drawn(*label, box, screen);
            EXPECT_EQ(words.lines.size(), 1u) << name;
            EXPECT_LE(words.width(), box.w) << name;
            pieces.emplace_back(name, box);
        }
        for (const char* name : {"music", "sound"}) {
            const auto* slider = element<Slider>(name);
            ASSERT_NE(slider, nullptr) << name;
            ScreenRect reach = UiLayout::screenRect(*slider, screen);
            const float knob = reach.h * 0.45f;
            reach = {reach.x - knob, reach.y, reach.w + 2 * knob, reach.h};
            pieces.emplace_back(name, reach);
        }
        for (const char* name :
             {"music_mute", "music_full", "sound_mute", "sound_full", "settings_close"}) {
            const auto* button = element<Button>(name);
            ASSERT_NE(button, nullptr) << name;
            pieces.emplace_back(name, UiLayout::screenRect(*button, screen));
        }
        expectApartInside(pieces, panelRect);
    }
}

// The results panel of a win at every window shape: title, what happened, crown, freezes,
// time, coins and progress bar inside the panel and clear of each other; the largest payout
// and balance stay clear of the coin and of each other, each on one line.
TEST_F(MenuLayoutTest, TheResultsPanelsPiecesStayClearOfEachOther) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("levelCompleteUI");
    auto* amount = element<Text>("totalCoinsText");
    ASSERT_TRUE(panel && amount);
    amount->setText("99999");
    auto* earned = element<Text>("coinsEarnedText");
    ASSERT_NE(earned, nullptr);
    earned->setText("+2000");
    const std::vector<const char*> names = {
        "gameOverText",  "resultsCaptionText", "prize_icon", "resultsFreezesText",
        "timeTakenText", "coins_result",       "pillar"};
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        std::vector<std::pair<std::string, ScreenRect>> pieces;
        for (const char* name : names) {
            const UiElement* e = element<Text>(name);
            if (e == nullptr) e = element<Image>(name);
            ASSERT_NE(e, nullptr) << name;
            pieces.emplace_back(name, UiLayout::screenRect(*e, screen));
        }
        expectApartInside(pieces, UiLayout::screenRect(*panel, screen));
        const ScreenRect digits = UiLayout::screenRect(*amount, screen);
        const ScreenRect pill = UiLayout::screenRect(*element<Image>("coins_result"), screen);
        EXPECT_TRUE(inside(digits, pill)) << describe(digits);
        const TextLayout words = drawn(*amount, digits, screen);
        EXPECT_EQ(words.lines.size(), 1u);
        EXPECT_LE(words.width(), digits.w);
        const auto* coinIcon = element<Image>("coins_result")
                                   ->gameObject()
                                   .findChild("coin_icon")
                                   ->getComponent<Image>();
        const ScreenRect coin = UiLayout::screenRect(*coinIcon, screen);
        const ScreenRect paid = UiLayout::screenRect(*earned, screen);
        const TextLayout paidWords = drawn(*earned, paid, screen);
        EXPECT_EQ(paidWords.lines.size(), 1u);
        EXPECT_GT(paid.x + (paid.w - paidWords.width()) / 2, coin.x + coin.w)
            << "the payout starts right of the coin";
        EXPECT_GT(digits.x + (digits.w - words.width()) / 2,
                  paid.x + (paid.w + paidWords.width()) / 2)
            << "the balance starts right of the payout";
        EXPECT_TRUE(inside(paid, pill)) << describe(paid);
    }
}

// No banner ever comes to an offline device, so its play area takes the whole screen.
TEST_F(MenuLayoutTest, AnOfflineDeviceKeepsNoStripForABanner) {
    ASSERT_EQ(engine.currentScene(), 1);
    EXPECT_EQ(engine.screenInsets().topDp, 0.0f);
}

// The heads-up display of both modes at every window shape from 4:3 to 21:9 and upright:
// counters, labels and controls lie below the banner's strip and clear of each other, the
// counters along the top edge, and nothing on the middle of the screen, where the camera keeps
// the player and those near it.
TEST_F(OnlineMenuLayoutTest, TheHudPiecesKeepToTheEdgesClearOfTheBannerAndEachOther) {
    ASSERT_EQ(engine.currentScene(), 1);
    ASSERT_EQ(engine.screenInsets().topDp, kBannerStripDp);
    struct Piece {
        const char* name;
        bool alongTheTop;
    };
    const Piece kPieces[] = {
        {"freeze_panel", true},      {"qualified_panel", true},   {"qualified_badge", true},
        {"timer_text", true},        {"level_no", true},          {"pause_icon", true},
        {"match_coins_panel", true}, {"stage_clock_panel", true}, {"ice_attack_btn", false},
        {"joystick", false},         {"out_of_ice_hint", false},  {"skip_stage_btn", false},
    };
    std::vector<std::pair<const Piece*, const UiElement*>> hud;
    for (const Piece& piece : kPieces) {
        const UiElement* found = nullptr;
        for (const UiElement* e : engine.FindObjectsOfType<UiElement>(true))
            if (e->gameObject().name() == piece.name) found = e;
        ASSERT_NE(found, nullptr) << piece.name;
        hud.emplace_back(&piece, found);
    }
    const Vec2 kHudScreens[] = {{1024, 768},  {1280, 720}, {1920, 1080},
                                {2560, 1080}, {720, 1280}, {412, 915}};
    for (const Vec2 screen : kHudScreens) {
        SCOPED_TRACE(nameOf(screen));
        const PixelRect b = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        const ScreenRect area{0, 0, screen.x, screen.y - b.height};
        const ScreenRect middle{area.w / 4, area.h / 4, area.w / 2, area.h / 2};
        const ScreenRect topQuarter{0, area.h * 3 / 4, area.w, area.h / 4};
        std::vector<std::pair<std::string, ScreenRect>> pieces;
        for (const auto& [piece, e] : hud) {
            const ScreenRect r = UiLayout::screenRect(*e, screen);
            pieces.emplace_back(piece->name, r);
            EXPECT_FALSE(overlap(r, middle)) << piece->name << " at " << describe(r);
            if (piece->alongTheTop) {
                EXPECT_TRUE(inside(r, topQuarter)) << piece->name << " at " << describe(r);
            }
        }
        expectApartInside(pieces, area);
    }
}

// The match's coin counter, at every window shape: a balance of up to eight digits fits in
// the number's box beside the coin, also at the top of the pop when it grows.
TEST_F(MenuLayoutTest, TheMatchCoinCounterFitsLongBalancesAsItPops) {
    auto* counter = engine.FindObjectOfType<HudCoinCounter>(true);
    ASSERT_TRUE(counter && counter->label);
    GameObject& play = *counter->gameObject().parent();
    StoredProgress store(engine);
    for (int coins : {7, 99999, 999999, 99999999}) {
        SCOPED_TRACE(coins);
        store.write(StoredKeys::TotalCoins, coins - 1);
        play.SetActive(false);
        play.SetActive(true);
        engine.runFrame(kFrame);
        store.write(StoredKeys::TotalCoins, coins);
        for (int f = 0; f < 30; ++f) {
            engine.runFrame(kFrame);
            ASSERT_EQ(counter->label->text(), std::to_string(coins));
            for (const Vec2 screen : kScreens) {
                const ScreenRect box = UiLayout::screenRect(*counter->label, screen);
                const TextLayout words = drawn(*counter->label, box, screen);
                EXPECT_EQ(words.lines.size(), 1u);
                EXPECT_LE(words.width(), box.w) << nameOf(screen) << " frame " << f;
                EXPECT_LE(words.height(), box.h) << nameOf(screen) << " frame " << f;
            }
        }
    }
}

// The results panel's title, in each word the results show, fits on one line inside the panel.
TEST_F(MenuLayoutTest, TheResultsTitleFitsItsPanel) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("levelCompleteUI");
    auto* title = element<Text>("gameOverText");
    ASSERT_TRUE(panel && title);
    for (const char* words : {"VICTORY", "GAME OVER", "CHAMPION!"}) {
        SCOPED_TRACE(words);
        title->setText(words);
        for (const Vec2 screen : kScreens) {
            SCOPED_TRACE(nameOf(screen));
            const ScreenRect box = UiLayout::screenRect(*title, screen);
            EXPECT_TRUE(inside(box, UiLayout::screenRect(*panel, screen))) << describe(box);
            const TextLayout drawnTitle = drawn(*title, box, screen);
            EXPECT_EQ(drawnTitle.lines.size(), 1u);
            EXPECT_LE(drawnTitle.width(), box.w);
            EXPECT_LE(drawnTitle.height(), box.h);
        }
    }
}

// Why a match was lost, at its longest in either mode, fits its box inside the results panel,
// clear of what happened above it and the freezes below it.
TEST_F(MenuLayoutTest, TheLossLineFitsThePanel) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("levelCompleteUI");
    auto* caption = element<Text>("resultsCaptionText");
    auto* line = element<Text>("knockOutSummaryText");
    auto* freezes = element<Text>("resultsFreezesText");
    ASSERT_TRUE(panel && caption && line && freezes);
    caption->setText("OUT IN STAGE 3");
    for (const std::string& why :
         {MatchEnd::KnockOutLossText(10), std::string("Freeze all 12 hiders in time")}) {
        SCOPED_TRACE(why);
        line->setText(why);
        for (const Vec2 screen : kScreens) {
            SCOPED_TRACE(nameOf(screen));
            const ScreenRect box = UiLayout::screenRect(*line, screen);
            EXPECT_TRUE(inside(box, UiLayout::screenRect(*panel, screen))) << describe(box);
            const TextLayout words = drawn(*line, box, screen);
            EXPECT_LE(words.lines.size(), 3u);
            EXPECT_LE(words.width(), box.w);
            EXPECT_LE(words.height(), box.h);
            EXPECT_LE(box.y + box.h, UiLayout::screenRect(*caption, screen).y)
                << "under what happened";
            const ScreenRect below = UiLayout::screenRect(*freezes, screen);
            EXPECT_GE(box.y, below.y + below.h) << "over the freezes";
        }
    }
}

// Where the 3D scene puts a mesh on a screen of that size: the box around its corners.
ScreenRect projected(const CameraView& view, const MeshRenderer& mesh, Vec2 screen) {
    const Mat4 m = worldMatrix(mesh.transform());
    float x0 = screen.x, x1 = 0, y0 = screen.y, y1 = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                         corner & 4 ? 0.5f : -0.5f};
        const ScreenPoint p = view.worldToScreen(m.transformPoint(local), screen.x, screen.y);
        x0 = std::min(x0, p.pixel.x), x1 = std::max(x1, p.pixel.x);
        y0 = std::min(y0, p.pixel.y), y1 = std::max(y1, p.pixel.y);
    }
    return {x0, screen.y - y1, x1 - x0, y1 - y0};  // origin bottom left, as the UI's
}

// A first classic victory, played headless: on the results screen the winner and its podium,
// seen by the results camera, stand clear of the results panels and buttons at each landscape
// window shape. (Side by side, the two panels themselves do not fit a tall window.)
TEST_F(MenuLayoutTest, TheWinnerStandsClearOfTheResultsPanels) {
    ASSERT_EQ(engine.currentScene(), 1);
    testing::ClassicTutorialPlayed(engine);
    GameController& director = *GameController::instance();
    director.OnClickSeek();
    engine.runFrame(kFrame);
    director.StageSelect(0);
    for (int f = 0; f < 600 && !director.game_started; ++f) engine.runFrame(kFrame);
    ASSERT_TRUE(director.game_started);
    director.total_ai_freezed_num =
        director.levels[static_cast<size_t>(director.current_level - 1)].no_of_AI;
    const Button* next = element<Button>("next_btn");
    ASSERT_NE(next, nullptr);
    GameObject* buttons = next->gameObject().parent();
    for (int f = 0; f < 900 && !buttons->activeInHierarchy(); ++f) engine.runFrame(kFrame);
    ASSERT_TRUE(buttons->activeInHierarchy()) << "the level was not won";

    std::vector<const UiElement*> panels;
    for (const UiElement* panel :
         {static_cast<const UiElement*>(element<Image>("levelCompleteUI")),
          static_cast<const UiElement*>(element<Image>("unlockedItemUI")),
          static_cast<const UiElement*>(next),
          static_cast<const UiElement*>(element<Button>("play_again_btn")),
          static_cast<const UiElement*>(element<Button>("results_home_btn"))}) {
        ASSERT_NE(panel, nullptr);
        if (panel->gameObject().activeInHierarchy()) panels.push_back(panel);
    }
    ASSERT_GE(panels.size(), 3u) << "both panels and a button";
    std::vector<const MeshRenderer*> winner;
    for (const MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!mesh->enabled()) continue;
        const std::string& name = mesh->gameObject().name();
        bool player = name == "winner_step";
        for (const GameObject* o = &mesh->gameObject(); o && !player; o = o->parent())
            player = o->name() == "Player";
        if (player) winner.push_back(mesh);
    }
    ASSERT_GT(winner.size(), 5u);
    const Camera* camera = Camera::current(engine);
    ASSERT_NE(camera, nullptr);
    const CameraView view = camera->view();

    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(nameOf(screen));
        float x0 = screen.x, y0 = screen.y, x1 = 0, y1 = 0;
        for (const MeshRenderer* mesh : winner) {
            const ScreenRect r = projected(view, *mesh, screen);
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        }
        const ScreenRect seen{x0, y0, x1 - x0, y1 - y0};
        EXPECT_TRUE(inside(seen, {0, 0, screen.x, screen.y})) << describe(seen);
        for (const UiElement* panel : panels) {
            const ScreenRect covered = UiLayout::screenRect(*panel, screen);
            EXPECT_FALSE(overlap(seen, covered))
                << "the winner at " << describe(seen) << " under " << panel->gameObject().name()
                << " at " << describe(covered);
        }
    }
}

}  // namespace
}  // namespace icetag
