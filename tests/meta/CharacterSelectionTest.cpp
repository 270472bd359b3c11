#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "meta/CharacterSelection.h"
#include "meta/Clothes.h"
#include "meta/CustomizationBgHandler.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FrameRun.h"
#include "support/MetaSoundRig.h"
#include "support/ShopRig.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using testing::RunFramesUntil;
using testing::ShopRig;
using testing::Traced;

// The category numbers the shop's handlers take; the tests use them as indices for prices and
// shown items too.
constexpr int kGloves = 0, kBody = 1, kHats = 2, kMouths = 3, kEyes = 4;

class ShopTest : public ::testing::Test {
  protected:
    // Turned on before anything is built, because events() and writes() read the trace from
    // memory.
    ShopTest() { engine.trace().keepInMemory(true); }

    // Builds the shop with these stored values in place, opens it and forgets what the set-up
    // logged and wrote.
    ShopRig& open(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        // A device that has played before, unless the test says otherwise.
        store().SetInt("First Play", 1);
        // Comes after the default above, so a test can replace First Play with its own value. The
        // shop is built afterwards and therefore starts from these values.
        for (const auto& [key, value] : stored) store().SetInt(key, value);
        rig = ShopRig::build(engine);
        shop().OnClickCharacterSelection();
        engine.trace().clearMemory();
        return rig;
    }

    StoredSettingsService& store() { return engine.service<StoredSettingsService>(); }
    CharacterSelection& shop() { return *rig.shop; }
    std::vector<std::string> events() {
        return Traced<std::string>(engine.trace().events(), "analytics", "name");
    }
    // Returns keys without their values, in the order of writing, so a comparison also catches a
    // write nobody expected.
    std::vector<std::string> writes() {
        return Traced<std::string>(engine.trace().events(), "store", "key");
    }
    std::string label() { return shop().buyEquipText->text(); }
    // Gives the simulated seconds until the condition held. With a condition that is never true it
    // simply lets the whole limit pass.
    double secondsUntil(const std::function<bool()>& done, double limit) {
        return RunFramesUntil(engine, done, limit);
    }

    // Declared before rig and therefore destroyed after it, since the rig refers to objects of
    // this engine.
    Engine engine;
    ShopRig rig;
};

TEST_F(ShopTest, BuyingAtExactlyTheBalanceThenPressingAgainEquips) {
    open({{"Total Coins", ShopRig::price(kHats, 1)}});
    shop().OnClickNextItem(kHats);
    EXPECT_EQ(shop().priceText->text(), std::to_string(ShopRig::price(kHats, 1)));
    EXPECT_EQ(label(), "BUY ITEM");
    EXPECT_TRUE(rig.pricePanel->activeSelf());

    shop().OnClickBuy();
    EXPECT_EQ(store().GetInt("Hats 1"), 1);
    EXPECT_EQ(store().GetInt("Total Coins"), 0);
    EXPECT_FALSE(store().HasKey("Current Hat")) << "a purchase does not equip";
    EXPECT_EQ(label(), "EQUIP");
    EXPECT_FALSE(rig.pricePanel->activeSelf());
    EXPECT_EQ(rig.menu->totalCoinsTextMain->text(), "0");
    EXPECT_TRUE(shop().confetti->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"clicked_buy_item", "item_purchased_hat_1"}));
    EXPECT_NEAR(secondsUntil([&] { return !shop().confetti->activeSelf(); }, 3), 2, 0.02);

    engine.trace().clearMemory();
    shop().OnClickBuy();
    EXPECT_EQ(store().GetInt("Current Hat"), 1);
    EXPECT_EQ(store().GetInt("Total Coins"), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{"Current Hat"});
    EXPECT_EQ(events(), (std::vector<std::string>{"clicked_buy_item", "hat_equipped_1"}));
    EXPECT_EQ(label(), "EQUIPPED");
}

// A worn item says so and its button has nothing to do; another owned item offers to be put
// on. While a guidance step waits for the press, the button stays pressable.
TEST_F(ShopTest, AWornItemSaysEquippedAndTheOthersOfferToEquip) {
    auto pressable = [&] { return rig.buyButton->getComponent<Button>()->interactable; };
    open({{"Hats 1", 1}, {"Hats 2", 1}, {"Current Hat", 1}});
    shop().OnClickCategory(kHats);
    EXPECT_EQ(label(), "EQUIPPED");
    EXPECT_FALSE(pressable());
    shop().OnClickNextItem(kHats);
    EXPECT_EQ(label(), "EQUIP");
    EXPECT_TRUE(pressable());
    shop().OnClickBuy();
    EXPECT_EQ(store().GetInt("Current Hat"), 2);
    EXPECT_EQ(label(), "EQUIPPED");
    EXPECT_FALSE(pressable());
    shop().OnClickPrevItem(kHats);
    EXPECT_EQ(label(), "EQUIP");
    EXPECT_TRUE(pressable());

    store().SetInt("Customization", 1);
    shop().OnClickNextItem(kHats);
    EXPECT_EQ(label(), "EQUIPPED");
    EXPECT_TRUE(pressable()) << "the guidance waits for this press";
}

TEST_F(ShopTest, TooFewCoinsShowTheMessageForTwoSecondsAndWriteNothing) {
    // One coin short of the item two steps along the glove list.
    open({{"Total Coins", ShopRig::price(kGloves, 2) - 1}});
    shop().OnClickNextItem(kGloves);
    shop().OnClickNextItem(kGloves);
    shop().OnClickBuy();
    EXPECT_TRUE(shop().outOfCashText->activeSelf());
    EXPECT_FALSE(shop().confetti->activeSelf());
    EXPECT_EQ(label(), "BUY ITEM");
    // A second refusal a second later: the first hide still comes 2 s after the first press.
    secondsUntil([] { return false; }, 1);
    shop().OnClickBuy();
    // One of the two seconds has already passed, so 1 s is left. If the second refusal restarted
    // the wait, this would be 2.
    EXPECT_NEAR(secondsUntil([&] { return !shop().outOfCashText->activeSelf(); }, 3), 1, 0.02);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(events(), (std::vector<std::string>{"clicked_buy_item", "clicked_buy_item"}));
    EXPECT_EQ(store().GetInt("Total Coins"), ShopRig::price(kGloves, 2) - 1);
}

// Each category's button buys and equips its own item under its own event names; browsing
// stops at the ends, previews one item at a time and writes nothing.
TEST_F(ShopTest, EveryCategoryBrowsesClampedAndBuysUnderItsOwnNames) {
    // In the order of the category numbers; the words are the ones used in the event names.
    const char* words[5] = {"glove", "bodypart", "hat", "mouth", "eye"};
    open({{"Total Coins", 100000}});
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(words[c]);
        const int last = ShopRig::kItems[c] - 1;
        engine.trace().clearMemory();
        // From the first item, last presses would reach the end, so two of these go beyond it and
        // must change nothing.
        for (int k = 0; k < last + 2; ++k) shop().OnClickNextItem(c);
        // shown lists the visible items of a category: a single entry means that the previous
        // preview was taken away.
        EXPECT_EQ(rig.shown(c), std::vector<int>{last});
        EXPECT_EQ(shop().itemNameText->text(),
                  "ITEM " + std::to_string(c) + "." + std::to_string(last));
        for (int k = 0; k < last + 2; ++k) shop().OnClickPrevItem(c);
        EXPECT_EQ(rig.shown(c), std::vector<int>{0});
        // Stops at item 1, which is why the event names below end in _1.
        shop().OnClickNextItem(c);
        EXPECT_EQ(shop().currentIndex, c);
        EXPECT_TRUE(writes().empty());

        // The first press buys and the second equips, each with its own click event in front.
        shop().OnClickBuy();
        shop().OnClickBuy();
        EXPECT_EQ(events(),
                  (std::vector<std::string>{
                      "clicked_buy_item", std::string("item_purchased_") + words[c] + "_1",
                      "clicked_buy_item", std::string(words[c]) + "_equipped_1"}));
    }
    // An index outside the categories only selects it: the button then buys nothing.
    shop().OnClickNextItem(7);
    EXPECT_EQ(shop().currentIndex, 7);
    engine.trace().clearMemory();
    shop().OnClickBuy();
    EXPECT_EQ(events(), std::vector<std::string>{"clicked_buy_item"});
    EXPECT_TRUE(writes().empty());
}

// The label and the price treat only a stored 1 as owned, while the button also accepts 2. With no
// coins at all a purchase would be refused, so the missing message shows that the press went
// straight to equipping.
TEST_F(ShopTest, AnOwnershipKeyHoldingTwoBrowsesAsForSaleButEquips) {
    open({{"Mouths 1", 2}, {"Total Coins", 0}});
    shop().OnClickNextItem(kMouths);
    EXPECT_EQ(label(), "BUY ITEM");
    EXPECT_TRUE(rig.pricePanel->activeSelf());
    shop().OnClickBuy();
    EXPECT_EQ(store().GetInt("Current Mouth"), 1);
    EXPECT_FALSE(shop().outOfCashText->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"clicked_buy_item", "mouth_equipped_1"}));
}

// The tab makes its category the one the button acts on and previews its item.
TEST_F(ShopTest, ATabSelectsItsCategoryForTheButton) {
    open({{"Total Coins", 100000}});
    shop().OnClickCategory(kEyes);
    EXPECT_EQ(shop().currentIndex, kEyes);
    EXPECT_EQ(rig.shown(kEyes), std::vector<int>{0});
    EXPECT_EQ(shop().priceText->text(), std::to_string(ShopRig::price(kEyes, 0)));
    // Nothing has been browsed in this category, so the button buys its first item.
    shop().OnClickBuy();
    EXPECT_EQ(store().GetInt("Eyes 0"), 1);

    auto& tabs = engine.CreateObject("tabs").addComponent<CustomizationBgHandler>();
    const Color selected{0.2f, 0.4f, 0.9f, 1};
    tabs.selectedColor = selected;
    for (int t = 0; t < 5; ++t)
        tabs.bg.emplace_back(&engine.CreateObject("tab").addComponent<Image>());
    // Two clicks in a row show that the second also takes the colour off the first tab.
    tabs.OnClick(kEyes);
    tabs.OnClick(kBody);
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(tabs.bg[t]->color, t == kBody ? selected : Color::white()) << t;
}

TEST_F(ShopTest, SkinArrowsStoreTheSkinAtOnceAndStopAtTheEnds) {
    open();
    // More presses than there are skins, so the last ones push against the end of the list.
    for (int k = 0; k < ShopRig::kSkins + 1; ++k) shop().OnClickNextCharacter();
    EXPECT_EQ(store().GetInt("Current Skin"), ShopRig::kSkins - 1);
    EXPECT_EQ(rig.skinsShown(), std::vector<int>{ShopRig::kSkins - 1});
    shop().OnClickPrevCharacter();
    EXPECT_EQ(store().GetInt("Current Skin"), ShopRig::kSkins - 2);
    for (int k = 0; k < ShopRig::kSkins + 1; ++k) shop().OnClickPrevCharacter();
    EXPECT_EQ(store().GetInt("Current Skin"), 0);
    EXPECT_EQ(rig.skinsShown(), std::vector<int>{0});
    // Skins are changed without any analytics event, unlike purchases and equipping.
    EXPECT_TRUE(events().empty());
}

// Leaving drops the preview: only what is stored as worn shows again.
TEST_F(ShopTest, LeavingReDressesFromTheStoredOutfit) {
    open({{"Total Coins", 100000}, {"Glove 2", 1}, {"Current Glove", 2}, {"Current Skin", 1}});
    EXPECT_EQ(shop().gloveIndex, 2);
    EXPECT_EQ(label(), "EQUIPPED");
    shop().OnClickNextItem(kHats);
    shop().OnClickBuy();  // bought, not equipped
    shop().OnClickPrevItem(kGloves);
    shop().OnClickNextCharacter();
    EXPECT_EQ(rig.shown(kHats), std::vector<int>{1});
    EXPECT_EQ(rig.shown(kGloves), std::vector<int>{1});

    shop().OnClickBack();
    EXPECT_TRUE(rig.shown(kHats).empty());
    EXPECT_EQ(rig.shown(kGloves), std::vector<int>{2});
    EXPECT_EQ(rig.skinsShown(), std::vector<int>{2}) << "the skin is stored at once";
}

// Stored indices a shorter list no longer holds: nothing worn, the first skin, and browsing
// that starts at the first entry.
TEST_F(ShopTest, OutOfRangeStoredIndicesNeverReadPastAList) {
    // One index is past the end and two are negative, so both kinds of bad value are covered.
    open({{"First Play", 1}, {"Current Hat", 99}, {"Current Glove", -1}, {"Current Skin", -3}});
    rig.clothes->OnChangeClothes();
    EXPECT_TRUE(rig.shown(kHats).empty());
    EXPECT_EQ(rig.skinsShown(), std::vector<int>{0});
    EXPECT_EQ(shop().hatsIndex, 0);
    EXPECT_EQ(shop().gloveIndex, 0);
    EXPECT_EQ(shop().currentCharacter, 0);
    shop().OnClickNextItem(kHats);
    EXPECT_EQ(rig.shown(kHats), std::vector<int>{1});
    shop().hatsIndex = 40;  // a position set from outside
    // Nothing is compared for these two calls; they only have to return normally with a position
    // far outside the list.
    shop().OnClickPrevItem(kHats);
    shop().OnClickBuy();
    shop().currentCharacter = 9;
    shop().OnClickNextCharacter();
    // From a position outside the list the arrow continues as if from the first skin, which gives
    // 1.
    EXPECT_EQ(rig.skinsShown(), std::vector<int>{1});
}

// Only builds the shop and never opens it, so what is worn and written here comes from the start
// alone. An empty store gets First Play and Current Skin, in this order; a store that has been
// played with is dressed from its values and nothing is written.
TEST_F(ShopTest, TheOutfitApplierSetsUpTheFirstRunOnce) {
    struct Case {
        std::vector<std::pair<const char*, int>> stored;
        std::vector<int> skin;
        std::vector<int> hat;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {{}, {0}, {}, {"First Play", "Current Skin"}},
        {{{"First Play", 1}, {"Current Skin", 2}, {"Current Hat", 3}}, {2}, {3}, {}},
    };
    for (const Case& c : cases) {
        // Each case needs an engine with an empty store, so the fixture's own is not used.
        Engine fresh;
        fresh.trace().keepInMemory(true);
        for (const auto& [key, value] : c.stored)
            fresh.service<StoredSettingsService>().SetInt(key, value);
        // Cleared after the stored values go in and before the build, so that the list of writes
        // is the build's own.
        fresh.trace().clearMemory();
        ShopRig r = ShopRig::build(fresh);
        EXPECT_EQ(r.skinsShown(), c.skin);
        EXPECT_EQ(r.shown(kHats), c.hat);
        for (int k : {kGloves, kBody, kMouths, kEyes}) EXPECT_TRUE(r.shown(k).empty());
        EXPECT_EQ(Traced<std::string>(fresh.trace().events(), "store", "key"), c.writes);
    }
}

// The base fixture has already turned on the trace when this constructor runs, and both the sounds
// and scene 1 are in place before a test opens the shop.
class FirstRunShopTest : public ShopTest {
  protected:
    FirstRunShopTest() {
        testing::MetaSoundRig::build(engine);
        engine.registerScene(1, [](Engine& e) { e.CreateObject("main scene"); });
    }
    std::vector<int> scenes() { return Traced<int>(engine.trace().events(), "scene", "index"); }
    std::vector<int> sounds() { return Traced<int>(engine.trace().events(), "sfx", "clip"); }
};

// The step ends only when something is worn. Glove 1 is bought and the step stays at 1; then the
// already owned glove 0 is equipped, Customization drops to 0 and Mul Tut becomes 1, which hands
// over to the hat step.
TEST_F(FirstRunShopTest, EquippingTheFirstItemEndsTheStepAndGoesOn) {
    open({{"Customization", 1}, {"Total Coins", 1000}, {"Glove 0", 1}});
    EXPECT_TRUE(shop().customizationTutArrow->activeSelf());
    EXPECT_TRUE(shop().customizationTutImage->activeSelf());

    // Buying is not equipping: the step waits for the item to be put on.
    shop().OnClickNextItem(kGloves);
    shop().OnClickBuy();
    // OnClickEquip follows OnClickBuy each time, since it looks at what the press has just
    // changed.
    shop().OnClickEquip();
    EXPECT_EQ(store().GetInt("Customization"), 1);
    shop().OnClickPrevItem(kGloves);
    shop().OnClickBuy();
    shop().OnClickEquip();
    EXPECT_EQ(store().GetInt("Current Glove"), 0);
    EXPECT_EQ(store().GetInt("Customization"), 0);
    EXPECT_EQ(store().GetInt("Mul Tut"), 1);
    EXPECT_TRUE(shop().equipText->activeSelf());
    EXPECT_TRUE(shop().confetti->activeSelf());
    EXPECT_FALSE(rig.buyButton->activeSelf());
    EXPECT_EQ(sounds(), std::vector<int>{4});
    // Without the knock-out tutorial scene the step goes home, where the hat step follows.
    EXPECT_NEAR(secondsUntil([&] { return !scenes().empty(); }, 3), 2 + 1.0 / 60, 0.02);
    EXPECT_EQ(scenes(), std::vector<int>{1});
}

TEST_F(FirstRunShopTest, TheCustomizationStepOpensTheKnockOutTutorialWhenThereIsOne) {
    // Registered before the shop opens; having scene 3 at all is what turns the way out from scene
    // 1 to the tutorial.
    engine.registerScene(3, [](Engine& e) { e.CreateObject("tutorial"); });
    open({{"Customization", 1}, {"Glove 0", 1}, {"Current Glove", 0}});
    shop().OnClickBuy();
    shop().OnClickEquip();
    secondsUntil([&] { return !scenes().empty(); }, 3);
    EXPECT_EQ(scenes(), std::vector<int>{3});
}

// Each stage has its own arrow, and finishing one hides it and shows the next: the hat tab, then
// the browse arrow, then the buy button, which stays hidden until its turn.
TEST_F(FirstRunShopTest, TheHatStepLeadsFromTheTabToTheArrowToTheButton) {
    open({{"Mul Tut", 1}, {"Total Coins", 5000}});
    EXPECT_TRUE(shop().customizationTutArrowOnHat->activeSelf());
    EXPECT_TRUE(shop().buyTutBg->activeSelf());
    EXPECT_TRUE(shop().buyTutHatImage->activeSelf());
    EXPECT_FALSE(rig.buyButton->activeSelf());
    shop().OnClickHat();
    EXPECT_FALSE(shop().customizationTutArrowOnHat->activeSelf());
    EXPECT_TRUE(shop().customizationTutArrowOnArrow->activeSelf());
    shop().OnClickNextItem(kHats);
    shop().OnClickHatArrow();
    EXPECT_FALSE(shop().customizationTutArrowOnArrow->activeSelf());
    EXPECT_TRUE(shop().customizationTutArrow->activeSelf());
    EXPECT_TRUE(rig.buyButton->activeSelf());
    EXPECT_FALSE(shop().buyTutBg->activeSelf());
    EXPECT_FALSE(shop().buyTutHatImage->activeSelf());
    // This first press only buys the hat, so Mul Tut stays at 1; the same pair of calls again puts
    // it on and ends the step.
    shop().OnClickBuy();
    shop().OnClickEquip();
    EXPECT_EQ(store().GetInt("Mul Tut"), 1) << "bought, not yet worn";
    shop().OnClickBuy();
    shop().OnClickEquip();
    EXPECT_EQ(store().GetInt("Mul Tut"), 0);
    EXPECT_FALSE(shop().customizationTutArrow->activeSelf());
    EXPECT_FALSE(rig.buyButton->activeSelf());
    EXPECT_EQ(sounds(), std::vector<int>{4});
    // The match starts from the menu: the shop closes and the menu stops.
    EXPECT_NEAR(secondsUntil([&] { return !rig.menu->enabled(); }, 3), 2, 0.02);
    EXPECT_FALSE(shop().confetti->activeSelf());
}

TEST_F(FirstRunShopTest, WithBothStepsDoneTheGuidanceControlsChangeNothing) {
    open({{"Customization", 0}, {"Glove 0", 1}, {"Current Glove", 0}});
    shop().OnClickHat();
    shop().OnClickHatArrow();
    shop().OnClickEquip();
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(sounds().empty());
    for (const Ref<GameObject>& o :
         {shop().customizationTutArrow, shop().customizationTutArrowOnHat,
          shop().customizationTutArrowOnArrow, shop().confetti, shop().equipText})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(rig.buyButton->activeSelf());
    // Three seconds are longer than the 2 s after which a finished step would leave, so a wrongly
    // started one would show up as a loaded scene.
    secondsUntil([] { return false; }, 3);
    EXPECT_TRUE(scenes().empty());
}

}  // namespace
}  // namespace icetag
