#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "meta/UnlockedItems.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Text.h"
#include "support/FrameRun.h"
#include "support/MenuRig.h"
#include "support/MetaSoundRig.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using Menu = MenuManager::Menu;
using testing::kFrame;
using testing::MenuRig;
using testing::MetaSoundRig;
using testing::RunFrames;
using testing::RunFramesUntil;
using testing::Traced;

class MenuTest : public ::testing::Test {
  protected:
    // The trace is kept from construction on, so events raised while the menu is being built can
    // be checked too. With the default of 65 displays the last index is 64.
    explicit MenuTest(int unlockDisplays = 65) : unlockDisplays_(unlockDisplays) {
        engine.trace().keepInMemory(true);
    }

    // Builds the menu with these stored values already in place.
    MenuRig& open(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        // These writes reach the trace as well. A test that checks what the menu itself stored has
        // to clear the trace after open().
        for (const auto& [key, value] : stored) store().SetInt(key, value);
        GameObject& canvas = engine.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        rig = MenuRig::build(engine, canvas, unlockDisplays_);
        return rig;
    }

    StoredSettingsService& store() { return engine.service<StoredSettingsService>(); }
    MenuManager& menu() { return *rig.menu; }
    void runFrames(int n) { RunFrames(engine, n); }
    template <class Done>
    double runUntil(Done done, double limit) {
        // Gives the simulated time until done() holds; limit ends the run if it never does.
        return RunFramesUntil(engine, done, limit);
    }
    std::vector<std::string> traced(const char* kind, const char* field) {
        return Traced<std::string>(engine.trace().events(), kind, field);
    }
    // A set, so the order of writes and repeated writes of one key are lost.
    std::set<std::string> storedKeysWritten() {
        const auto keys = traced("store", "key");
        return {keys.begin(), keys.end()};
    }

    Engine engine;
    MenuRig rig;

  private:
    int unlockDisplays_;
};

// The home screen comes whole: a mode button that came in later would miss the presses made
// before it.
TEST_F(MenuTest, OpeningShowsTheBalanceLogsTheStartAndTheWholeHomeScreen) {
    open({{"Total Coins", 1234}});
    rig.startBtn->SetActive(false);
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "1234");
    EXPECT_EQ(traced("analytics", "name"), std::vector<std::string>{"game_started"});

    runFrames(1);
    EXPECT_TRUE(rig.startBtn->activeSelf());
    runFrames(3 * 60);
    EXPECT_TRUE(rig.startBtn->activeSelf());
}

TEST_F(MenuTest, TheCharacterEasesToItsSpotForTheMenuState) {
    open();
    Transform& body = rig.player->transform();
    const Vec3 start = body.position();

    runFrames(1);  // home: x eases by 3 t, y and z stay
    const float step = static_cast<float>(3 * kFrame);
    // Each frame covers the fraction 3 t of the gap that is left, not of the whole way. At 60
    // frames a second that is 0.05, so after 600 frames the gap has shrunk by 0.95 to the power
    // 600 and the tolerance of 1e-3 is met.
    EXPECT_NEAR(body.position().x, start.x + (-84.28f - start.x) * step, 1e-4);
    EXPECT_FLOAT_EQ(body.position().y, start.y);
    EXPECT_FLOAT_EQ(body.position().z, start.z);
    runFrames(600);
    EXPECT_NEAR(body.position().x, -84.28f, 1e-3);

    // mode: y and z jump, x eases, and the turn is forced every frame.
    menu().OnClickModeSelection();
    // A wrong turn is set on purpose: the click alone already gives 170, so only a frame that
    // turns the body again can bring it back from 40.
    body.setEulerAngles({0, 40, 0});
    runFrames(1);
    EXPECT_FLOAT_EQ(body.position().y, MenuRig::kModePosition.y);
    EXPECT_FLOAT_EQ(body.position().z, MenuRig::kModePosition.z);
    EXPECT_NEAR(body.position().x, -84.28f + (MenuRig::kModePosition.x + 84.28f) * step, 1e-4);
    EXPECT_NEAR(body.eulerAngles().y, 170, 1e-3);

    // Other states and a switched-off menu leave the character alone.
    for (bool off : {false, true}) {
        // The second pass goes back to home, a state that does move the character, so standing
        // still there can only come from the disabled component.
        menu().menu = off ? Menu::home : Menu::characterSelection;
        menu().setEnabled(!off);
        const Vec3 before = body.position();
        runFrames(5);
        EXPECT_EQ(body.position(), before) << off;
    }
}

TEST_F(MenuTest, ModeAndHomeButtonsTurnTheCharacterKeepingItsTilt) {
    open();
    // A tilt of 10 about x shows that the buttons replace only the y angle: 170 for mode, 180 for
    // home.
    rig.player->transform().setEulerAngles({10, 0, 0});
    menu().OnClickModeSelection();
    EXPECT_EQ(menu().menu, Menu::mode);
    EXPECT_NEAR(rig.player->transform().eulerAngles().x, 10, 1e-3);
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 170, 1e-3);
    menu().OnClickBackToHome();
    EXPECT_EQ(menu().menu, Menu::home);
    EXPECT_NEAR(rig.player->transform().eulerAngles().x, 10, 1e-3);
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 180, 1e-3);
}

// After a 500-coin victory the results label shows the old balance beside the payout for a
// moment, then eases up to the new balance, big steps first, and lands on it exactly at any
// frame rate.
TEST(MenuCoinCountUp, TheLabelReachesTheBalanceExactlyAtAnyFrameRate) {
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(1 / frame);
        Engine engine;
        GameObject& canvas = engine.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        MenuManager& menu = *MenuRig::build(engine, canvas).menu;
        engine.runFrame(frame);
        ASSERT_EQ(menu.totalCoinsTextMain->text(), "0");
        engine.service<StoredSettingsService>().SetInt("Total Coins", 500);
        menu.OnLevelComplete(true);
        EXPECT_EQ(menu.totalCoinsText->text(), "0") << "the old balance, at once";
        RunFrames(engine, static_cast<int>(MenuManager::kCoinCountDelay / frame) - 1, frame);
        EXPECT_EQ(menu.totalCoinsText->text(), "0") << "the payout first, on its own";

        int shown = 0, frames = 0;
        std::vector<int> steps;
        while (shown != 500 && frames * frame < 5) {
            engine.runFrame(frame);
            ++frames;
            const int now = std::stoi(menu.totalCoinsTextMain->text());
            ASSERT_EQ(menu.totalCoinsText->text(), menu.totalCoinsTextMain->text());
            ASSERT_GT(now, shown) << "a frame without a step, short of the balance";
            ASSERT_LE(now, 500) << "past the balance";
            steps.push_back(now - shown);
            shown = now;
        }
        EXPECT_EQ(shown, 500) << "after " << frames << " frames";
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), std::lround(500 * frame)) << "the first step is the eased one";
        EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend())) << "big steps first";
        EXPECT_EQ(steps.back(), 1);

        RunFrames(engine, 30, frame);
        EXPECT_EQ(menu.totalCoinsTextMain->text(), "500") << "the label stays on the balance";
    }
}

TEST_F(MenuTest, ResultsCountTheCoinsDownToALowerBalanceAndStopWhenTheResultsClose) {
    open({{"Total Coins", 600}});
    runFrames(1);
    store().SetInt("Total Coins", 0);
    menu().OnLevelComplete(false);
    EXPECT_NEAR(runUntil([&] { return menu().totalCoinsTextMain->text() != "600"; }, 3),
                MenuManager::kCoinCountDelay, kFrame);
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "590");  // 600 / 60 a frame at first
    EXPECT_EQ(menu().totalCoinsText->text(), "590");
    runFrames(6 * 60);
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "0");

    menu().ResetValues();
    EXPECT_FALSE(menu().levelCompleted);
    EXPECT_EQ(menu().menu, Menu::home);
    store().SetInt("Total Coins", 9000);
    runFrames(5);
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "0") << "no count-up off the results screen";
    menu().ShowPrice();
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "9000");
}

TEST_F(MenuTest, ALabelWithoutANumberCountsFromZero) {
    open({{"Total Coins", 120}});
    menu().totalCoinsTextMain->setText("lots");
    menu().OnLevelComplete(false);
    runUntil([&] { return menu().totalCoinsTextMain->text() != "lots"; }, 3);
    EXPECT_EQ(menu().totalCoinsTextMain->text(), "2");
}

TEST_F(MenuTest, VictoryGrantsTheItemTheWinCountSelectsAndCountsTheWin) {
    struct Case {
        std::optional<int> wins;  // absent: a fresh install
        std::optional<std::string> key;
        int display;
    };
    // The rows sit on the edges of the ranges: gloves up to 9, body parts 10 to 19, hats 20 to 42,
    // mouths 43 to 52, eyes 53 to 63, and from 64 on no item. The item number is the win count
    // itself while the list has such an item, as with Hats 24.
    const Case cases[] = {
        {std::nullopt, "Glove 0", 0},
        {9, "Glove 9", 9},
        {10, "BodyPart 10", 10},
        {19, "BodyPart 19", 19},
        {20, "Hats 20", 20},
        {24, "Hats 24", 24},
        // Past the end of the shop's list: the first item of that list not yet owned.
        {25, "Hats 0", 25},
        {42, "Hats 0", 42},
        {43, "Mouths 0", 43},
        {52, "Mouths 0", 52},
        {53, "Eyes 0", 53},
        {63, "Eyes 0", 63},
        {64, std::nullopt, 64},
        {70, std::nullopt, 64},
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.trace().keepInMemory(true);
        if (c.wins) fresh.service<StoredSettingsService>().SetInt("User Victories", *c.wins);
        GameObject& canvas = fresh.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        MenuRig r = MenuRig::build(fresh, canvas);
        // Drops the seeded win count and anything written during the build, so the store events
        // that follow come from OnLevelComplete alone.
        fresh.trace().clearMemory();

        r.menu->OnLevelComplete(true);
        // The item and the display follow the count before this win: with 9 stored, the victory
        // grants Glove 9 and leaves 10 in the store. A missing key counts as 0.
        const int before = c.wins.value_or(0);
        auto& store = fresh.service<StoredSettingsService>();
        EXPECT_EQ(store.GetInt("User Victories"), before + 1) << before;
        std::vector<std::string> itemWrites;
        for (const auto& e : fresh.trace().eventsOfKind("store"))
            if (e["key"] != "User Victories") {
                itemWrites.push_back(e["key"].get<std::string>());
                EXPECT_EQ(e["value"], 1);
            }
        EXPECT_EQ(itemWrites, c.key ? std::vector<std::string>{*c.key} : std::vector<std::string>{})
            << before;
        // Exactly one display may show. Its index is the win count, held at 64, so 70 wins still
        // show display 64.
        EXPECT_EQ(r.shownUnlocks(), std::vector<int>{c.display}) << before;
    }
}

// Wins past the end of a shop list grant an item that exists, and the display names it.
TEST_F(MenuTest, AWinPastAListGrantsTheFirstItemNotOwnedAndShowsIt) {
    std::vector<std::string> everything, allHats, allEyes;
    for (int c = 0; c < 5; ++c)
        for (int p = 0; p < MenuRig::kShopItems[static_cast<size_t>(c)]; ++p) {
            everything.push_back(ItemCategory::at(c)->ownershipKey(p));
            if (c == ItemCategory::Hats) allHats.push_back(everything.back());
            if (c == ItemCategory::Eyes) allEyes.push_back(everything.back());
        }
    struct Case {
        int wins;
        std::vector<std::string> owned;
        std::optional<std::string> granted;
        std::string caption;
    };
    const Case cases[] = {
        {30, {"Hats 0", "Hats 1", "Hats 3"}, "Hats 2", "HATS 2"},
        // The ladder's own item, bought already: the first one not owned.
        {21, {"Hats 0", "Hats 21"}, "Hats 1", "HATS 1"},
        {30, allHats, "Mouths 0", "MOUTHS 0"},
        // Past the last category it goes round to the first.
        {60, allEyes, "Glove 0", "GLOVES 0"},
        {30, everything, std::nullopt, "CHAMPION!"},
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.trace().keepInMemory(true);
        auto& store = fresh.service<StoredSettingsService>();
        store.SetInt("User Victories", c.wins);
        for (const std::string& key : c.owned) store.SetInt(key, 1);
        GameObject& canvas = fresh.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        MenuRig r = MenuRig::build(fresh, canvas);
        for (int k = 0; k < 5; ++k)
            for (int p = 0; p < MenuRig::kShopItems[static_cast<size_t>(k)]; ++p)
                r.unlocks->itemNames[static_cast<size_t>(k)].push_back(
                    std::string(k == 0   ? "GLOVES "
                                : k == 2 ? "HATS "
                                : k == 3 ? "MOUTHS "
                                         : "X ") +
                    std::to_string(p));
        Text& caption =
            fresh.CreateObject("item_name", r.unlocks->items[c.wins].get()).addComponent<Text>();
        fresh.trace().clearMemory();

        r.menu->OnLevelComplete(true);
        std::vector<std::string> itemWrites;
        for (const auto& e : fresh.trace().eventsOfKind("store"))
            if (e["key"] != "User Victories") itemWrites.push_back(e["key"].get<std::string>());
        EXPECT_EQ(itemWrites,
                  c.granted ? std::vector<std::string>{*c.granted} : std::vector<std::string>{})
            << c.wins;
        EXPECT_EQ(caption.text(), c.caption);
        EXPECT_EQ(store.GetInt("User Victories"), c.wins + 1);
    }
}

TEST_F(MenuTest, VictoryStagesTheResultsAndTheConfetti) {
    // The sound rig is needed only where music is checked; other tests finish a level without one.
    MetaSoundRig::build(engine);
    open();
    runFrames(1);
    rig.prize->SetActive(false);  // a defeat earlier in this scene's life hid it
    menu().OnLevelComplete(true);
    EXPECT_EQ(menu().mainCanvas->renderMode, Canvas::RenderMode::Camera);
    EXPECT_EQ(menu().menu, Menu::mode);
    EXPECT_TRUE(menu().won);
    EXPECT_TRUE(menu().levelCompleted);
    EXPECT_TRUE(rig.bg->activeSelf());
    EXPECT_TRUE(menu().pillar->gameObject().activeSelf());
    EXPECT_TRUE(menu().totalCoinsText->gameObject().parent()->activeSelf());
    EXPECT_FALSE(rig.player->activeSelf());
    EXPECT_EQ(menu().gameOverText->text(), "VICTORY");
    EXPECT_TRUE(rig.results->activeSelf());
    EXPECT_TRUE(rig.prize->activeSelf());
    EXPECT_TRUE(rig.unlockPanel->activeSelf());
    EXPECT_TRUE(engine.service<AudioService>().recorder()->isSourcePlaying("victoryBgm"));
    EXPECT_FALSE(engine.service<AudioService>().recorder()->isSourcePlaying("mainMenuBgm"));

    // The second wait starts when the confetti appears, so it is up from about 3 to 7 seconds
    // after the victory.
    const double shownAfter = runUntil([&] { return rig.confetti->activeSelf(); }, 5);
    EXPECT_NEAR(shownAfter, 3, kFrame);
    EXPECT_NEAR(runUntil([&] { return !rig.confetti->activeSelf(); }, 6), 4, kFrame);
}

TEST_F(MenuTest, DefeatShowsGameOverAndTouchesNoProgress) {
    MetaSoundRig::build(engine);
    open({{"User Victories", 5}});
    // Body and panel are first put in the opposite state, so the checks below see a change made by
    // the defeat and not a starting value.
    rig.playerBody->setIsKinematic(false);
    rig.unlockPanel->SetActive(true);
    // Removes the event of storing the 5 wins; otherwise the check for no written keys could not
    // hold.
    engine.trace().clearMemory();

    menu().OnLevelComplete(false);
    EXPECT_FALSE(menu().won);
    EXPECT_EQ(menu().gameOverText->text(), "GAME OVER");
    EXPECT_TRUE(rig.results->activeSelf());
    EXPECT_FALSE(rig.prize->activeSelf());
    EXPECT_FALSE(rig.unlockPanel->activeSelf());
    EXPECT_TRUE(rig.playerBody->isKinematic());
    EXPECT_TRUE(rig.player->activeSelf());
    EXPECT_TRUE(rig.shownUnlocks().empty());
    EXPECT_TRUE(storedKeysWritten().empty());
    EXPECT_TRUE(engine.service<AudioService>().recorder()->isSourcePlaying("defeatBgm"));
    runFrames(8 * 60);
    EXPECT_FALSE(rig.confetti->activeSelf());
}

TEST_F(MenuTest, OkClosesTheNewItemPanelAndBringsTheCharacterBack) {
    // Display 12 is in view after this win, and OK has to hide that display as well as the panel
    // around it.
    open({{"User Victories", 12}});
    menu().OnLevelComplete(true);
    ASSERT_EQ(rig.shownUnlocks(), std::vector<int>{12});
    ASSERT_TRUE(rig.unlockPanel->activeSelf());
    menu().OnClickOk();
    EXPECT_TRUE(rig.shownUnlocks().empty());
    EXPECT_FALSE(rig.unlockPanel->activeSelf()) << "an empty panel with OK left showing";
    EXPECT_TRUE(rig.player->activeSelf());
}

TEST_F(MenuTest, OkBeforeAnyVictoryOnlyBringsTheCharacterBack) {
    open();
    // Display 0 is switched on by hand. OK must leave it alone, since it hides only what a victory
    // has shown.
    rig.unlocks->items[0]->SetActive(true);
    rig.player->SetActive(false);
    menu().OnClickOk();
    EXPECT_EQ(rig.shownUnlocks(), std::vector<int>{0});
    EXPECT_TRUE(rig.player->activeSelf());
}

TEST_F(MenuTest, GamePlayHandsTheCharacterBackToPhysics) {
    open();
    // Camera mode is how a victory leaves the canvas, so GamePlay has to set it back to the
    // overlay.
    menu().mainCanvas->renderMode = Canvas::RenderMode::Camera;
    menu().GamePlay();
    EXPECT_EQ(menu().mainCanvas->renderMode, Canvas::RenderMode::ScreenOverlay);
    EXPECT_FALSE(rig.playerBody->isKinematic());
}

// A scene whose unlock list is shorter than the win ladder.
class ShortUnlockListTest : public MenuTest {
  protected:
    // Three displays, so the last index is 2.
    ShortUnlockListTest() : MenuTest(3) {}
};

// Only the display is held at the end of the list. With 7 wins the item is still Glove 7, while
// display 2 shows, and OK must find that same display again to hide it.
TEST_F(ShortUnlockListTest, CountsPastTheEndShareTheLastDisplay) {
    open({{"User Victories", 7}});
    menu().OnLevelComplete(true);
    EXPECT_EQ(rig.shownUnlocks(), std::vector<int>{2});
    EXPECT_EQ(store().GetInt("Glove 7"), 1);
    menu().OnClickOk();
    EXPECT_TRUE(rig.shownUnlocks().empty());
}

// One victory in two unlocks an item: the ladder's steps come at win counts 0, 2, 4...
TEST_F(MenuTest, BetweenUnlocksAVictoryGrantsNothingAndShowsNoNewItem) {
    struct Case {
        int wins;
        std::optional<std::string> granted;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, "Glove 0", {0}},
        {1, std::nullopt, {}},
        {2, "Glove 1", {1}},
        {21, std::nullopt, {}},
        {22, "BodyPart 11", {11}},
        {128, std::nullopt, {64}},  // past the ladder: the trophy, nothing granted
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.trace().keepInMemory(true);
        auto& store = fresh.service<StoredSettingsService>();
        store.SetInt("User Victories", c.wins);
        GameObject& canvas = fresh.CreateObject("mainCanvas");
        canvas.addComponent<Canvas>();
        MenuRig r = MenuRig::build(fresh, canvas);
        r.unlocks->winsPerUnlock = 2;
        fresh.trace().clearMemory();

        r.menu->OnLevelComplete(true);
        std::optional<std::string> granted;
        for (const auto& e : fresh.trace().eventsOfKind("store"))
            if (e["key"] != "User Victories") granted = e["key"].get<std::string>();
        EXPECT_EQ(granted, c.granted) << c.wins;
        EXPECT_EQ(r.shownUnlocks(), c.shown) << c.wins;
        EXPECT_EQ(r.unlockPanel->activeSelf(), !c.shown.empty()) << c.wins;
        EXPECT_EQ(store.GetInt("User Victories"), c.wins + 1);
        r.menu->OnClickOk();
        EXPECT_TRUE(r.shownUnlocks().empty()) << c.wins;
    }
}

TEST(UnlockedItems, StepsAndTheWaitForTheNextUnlock) {
    Engine engine;
    auto& list = engine.CreateObject("unlocks").addComponent<UnlockedItems>();
    list.winsPerUnlock = 3;
    const std::tuple<int, std::optional<int>, int> cases[] = {
        {0, 0, 1}, {1, std::nullopt, 3}, {2, std::nullopt, 2}, {3, 1, 1}, {-1, std::nullopt, 1},
    };
    for (const auto& [wins, step, wait] : cases) {
        EXPECT_EQ(list.stepFor(wins), step) << wins;
        EXPECT_EQ(list.victoriesToNextUnlock(wins), wait) << wins;
    }
    list.winsPerUnlock = 0;  // read as every victory
    EXPECT_EQ(list.stepFor(5), 5);
    EXPECT_EQ(list.victoriesToNextUnlock(5), 1);
}

// A count beyond the list gives its last index, so 40 gives 0 with one entry. A negative count or
// an empty list gives no index at all.
TEST(UnlockedItems, AnEmptyListShowsNothing) {
    Engine engine;
    auto& list = engine.CreateObject("unlocks").addComponent<UnlockedItems>();
    EXPECT_EQ(list.displayFor(0), std::nullopt);
    list.items.emplace_back(&engine.CreateObject("only"));
    EXPECT_EQ(list.displayFor(-1), std::nullopt);
    EXPECT_EQ(list.displayFor(0), 0u);
    EXPECT_EQ(list.displayFor(40), 0u);
}

}  // namespace
}  // namespace icetag
