#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"

namespace icetag {
namespace {

class StoredProgressTest : public ::testing::Test {
  protected:
    StoredProgressTest() { engine.trace().keepInMemory(true); }

    // Gives key and value of the recorded writes in the order they were made, so comparing the
    // whole list also catches an extra, missing or reordered write.
    std::vector<std::pair<std::string, int>> storedWrites() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : engine.trace().eventsOfKind("store"))
            out.emplace_back(e["key"].get<std::string>(), e["value"].get<int>());
        return out;
    }

    // Declared before progress, which is constructed from it; members are initialised in
    // declaration order.
    Engine engine;
    StoredProgress progress{engine};
};

TEST_F(StoredProgressTest, FreshInstallReadsTheDefaults) {
    const std::pair<StoredKey, int> defaults[] = {
        {StoredKeys::TotalCoins, 0},       {StoredKeys::UserVictories, 0}, {StoredKeys::Levels, 1},
        {StoredKeys::ClassicTutPlayed, 0}, {StoredKeys::Customization, 0}, {StoredKeys::MulTut, 0},
        {StoredKeys::FirstPlay, 0},        {StoredKeys::CurrentSkin, 0},
    };
    for (const auto& [key, expected] : defaults) {
        EXPECT_EQ(progress.read(key), expected) << key.name;
        // A default is supplied by the read and not saved: the key still counts as absent
        // afterwards.
        EXPECT_FALSE(progress.has(key)) << key.name;
    }
    for (const ItemCategory& category : ItemCategory::all()) {
        EXPECT_EQ(progress.equipped(category), std::nullopt) << category.name;
        EXPECT_FALSE(progress.isOwned(category, category.firstWinUnlock)) << category.name;
    }
    EXPECT_TRUE(storedWrites().empty());
}

TEST_F(StoredProgressTest, KeysAreSpelledAsStored) {
    EXPECT_EQ(StoredKeys::TotalCoins.name, "Total Coins");
    EXPECT_EQ(StoredKeys::UserVictories.name, "User Victories");
    EXPECT_EQ(StoredKeys::ClassicTutPlayed.name, "Classic Tut Played");
    EXPECT_EQ(StoredKeys::MulTut.name, "Mul Tut");
    EXPECT_EQ(StoredKeys::FirstPlay.name, "First Play");
    EXPECT_EQ(StoredKeys::CurrentSkin.name, "Current Skin");

    const std::pair<int, std::pair<const char*, const char*>> categories[] = {
        {ItemCategory::Gloves, {"Glove 0", "Current Glove"}},
        {ItemCategory::BodyParts, {"BodyPart 12", "Current BodyPart"}},
        {ItemCategory::Hats, {"Hats 3", "Current Hat"}},
        {ItemCategory::Mouths, {"Mouths 10", "Current Mouth"}},
        {ItemCategory::Eyes, {"Eyes 7", "Current Eye"}},
    };
    // Indexed by category index, so entry 2 is the hat number in "Hats 3". The ownership prefix
    // and the equipped key are spelled separately per category, as in "Hats" against "Current
    // Hat", so neither can be derived from the other.
    const int items[] = {0, 12, 3, 10, 7};
    for (const auto& [index, keys] : categories) {
        const ItemCategory* category = ItemCategory::at(index);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->index, index);
        EXPECT_EQ(category->ownershipKey(items[index]), keys.first);
        EXPECT_EQ(category->equippedKey, keys.second);
    }
    // One below the first index and one past the last both give null, so callers with an unchecked
    // index must test the result.
    EXPECT_EQ(ItemCategory::at(-1), nullptr);
    EXPECT_EQ(ItemCategory::at(ItemCategory::Count), nullptr);
}

TEST_F(StoredProgressTest, LevelRaiseAtAndPastTheLevelCount) {
    struct Case {
        std::optional<int> stored;
        int current;
        int levelCount;
        std::optional<int> written;
        int continuesWith;
    };
    const Case cases[] = {
        {std::nullopt, 1, 5, 2, 2},             // absent reads as 0 for the test
        {4, 4, 5, 5, 5},                        // last raise reaches the level count
        {5, 2, 5, std::nullopt, 5},             // replaying an earlier level lowers nothing
        {std::nullopt, 5, 5, std::nullopt, 1},  // at the level count: nothing written
        {3, 5, 5, std::nullopt, 3},
        {std::nullopt, 7, 5, std::nullopt, 1},  // past the level count, not at the top
        {0, 1, 5, 2, 2},
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.trace().keepInMemory(true);
        StoredProgress store(fresh);
        if (c.stored) store.write(StoredKeys::Levels, *c.stored);
        fresh.trace().clearMemory();

        const std::string label = "stored " + (c.stored ? std::to_string(*c.stored) : "absent") +
                                  ", current " + std::to_string(c.current) + " of " +
                                  std::to_string(c.levelCount);
        EXPECT_EQ(store.raiseLevel(c.current, c.levelCount), c.continuesWith) << label;
        const auto writes = fresh.trace().eventsOfKind("store");
        if (c.written) {
            ASSERT_EQ(writes.size(), 1u) << label;
            EXPECT_EQ(writes[0]["key"], "Levels") << label;
            EXPECT_EQ(writes[0]["value"], *c.written) << label;
        } else {
            EXPECT_TRUE(writes.empty()) << label;
        }
    }
}

// At the top of the ladder a win counts in "Encore Wins" and the level number climbs on,
// while "Levels" stays the highest level of the table.
TEST_F(StoredProgressTest, WinsAtTheTopOfTheLadderClimbPastIt) {
    struct Case {
        int storedLevels;
        std::optional<int> storedEncore;
        int current;
        std::optional<int> encoreWritten;
        int continuesWith;
    };
    const Case cases[] = {
        {5, std::nullopt, 5, 1, 6},  // the last level won
        {5, 1, 6, 2, 7},
        {5, 3, 6, 2, 7},             // set from the level won, never counted twice
        {5, 2, 6, std::nullopt, 7},  // the same win raised again: nothing to write
        {5, 2, 3, std::nullopt, 7},  // an earlier level replayed and won changes nothing
        {9, std::nullopt, 5, 1, 6},  // a stored level past a shortened table is its top
        {4, 7, 4, 0, 5},             // a longer table: counts from an older top start over
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.trace().keepInMemory(true);
        StoredProgress store(fresh);
        store.write(StoredKeys::Levels, c.storedLevels);
        if (c.storedEncore) store.write(StoredKeys::EncoreWins, *c.storedEncore);
        fresh.trace().clearMemory();
        const std::string label =
            "levels " + std::to_string(c.storedLevels) + ", current " + std::to_string(c.current);

        EXPECT_EQ(store.raiseLevel(c.current, 5), c.continuesWith) << label;
        EXPECT_EQ(store.classicLevel(5), c.continuesWith) << label;
        std::optional<int> encore;
        for (const auto& e : fresh.trace().eventsOfKind("store"))
            if (e["key"] == "Encore Wins") encore = e["value"].get<int>();
        EXPECT_EQ(encore, c.encoreWritten) << label;
    }
    // A single level: its first win leads past it.
    Engine single;
    StoredProgress one(single);
    EXPECT_EQ(one.raiseLevel(1, 1), 2);
    EXPECT_EQ(one.read(StoredKeys::Levels), 1);
}

// The cases sit on both edges of each range: 0 to 9 gloves, 10 to 19 body parts, 20 to 42 hats, 43
// to 52 mouths, 53 to 63 eyes. The number in the key is the win count and does not restart per
// category, so 43 wins unlock "Mouths 43", not "Mouths 0".
TEST_F(StoredProgressTest, WinCountSelectsTheUnlockedItemByTheCountItself) {
    const std::pair<int, std::optional<std::string>> cases[] = {
        {-1, std::nullopt},   {0, "Glove 0"},  {9, "Glove 9"},  {10, "BodyPart 10"},
        {19, "BodyPart 19"},  {20, "Hats 20"}, {42, "Hats 42"}, {43, "Mouths 43"},
        {52, "Mouths 52"},    {53, "Eyes 53"}, {63, "Eyes 63"}, {64, std::nullopt},
        {1000, std::nullopt},
    };
    for (const auto& [wins, key] : cases)
        EXPECT_EQ(StoredProgress::winUnlockKey(wins), key) << "wins " << wins;
}

TEST_F(StoredProgressTest, OwnershipAndEquipAreSeparateKeys) {
    const ItemCategory& hats = *ItemCategory::at(ItemCategory::Hats);
    progress.grantItem(hats, 3);
    EXPECT_TRUE(progress.isOwned(hats, 3));
    EXPECT_TRUE(progress.isShownAsOwned(hats, 3));
    // Granting an item does not put it on.
    EXPECT_EQ(progress.equipped(hats), std::nullopt);

    progress.equip(hats, 3);
    EXPECT_EQ(progress.equipped(hats), 3);
    // Equipping item 0 is a real choice, distinct from nothing worn.
    const ItemCategory& eyes = *ItemCategory::at(ItemCategory::Eyes);
    progress.equip(eyes, 0);
    EXPECT_EQ(progress.equipped(eyes), 0);

    // A value other than 1 is owned for buying and equipping, not for browsing.
    progress.SetInt("Mouths 4", 2);
    const ItemCategory& mouths = *ItemCategory::at(ItemCategory::Mouths);
    EXPECT_TRUE(progress.isOwned(mouths, 4));
    EXPECT_FALSE(progress.isShownAsOwned(mouths, 4));

    EXPECT_EQ(storedWrites(),
              (std::vector<std::pair<std::string, int>>{
                  {"Hats 3", 1}, {"Current Hat", 3}, {"Current Eye", 0}, {"Mouths 4", 2}}));
}

TEST_F(StoredProgressTest, CoinChangesAreReadAddWrite) {
    EXPECT_EQ(progress.addCoins(500), 500);
    EXPECT_EQ(progress.addCoins(2000), 2500);
    EXPECT_EQ(progress.addCoins(-2500), 0);
    EXPECT_EQ(progress.read(StoredKeys::TotalCoins), 0);
    // A balance spent down to 0 is still stored, unlike the 0 of a fresh install.
    EXPECT_TRUE(progress.has(StoredKeys::TotalCoins));
    EXPECT_EQ(storedWrites(),
              (std::vector<std::pair<std::string, int>>{
                  {"Total Coins", 500}, {"Total Coins", 2500}, {"Total Coins", 0}}));
}

TEST_F(StoredProgressTest, ArithmeticSaturatesAndOutOfRangeValuesReadAsTheNearestValid) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // Adding 2000 to this would overflow an int by 1900, so the sum has to be limited rather than
    // wrap to a negative balance.
    progress.write(StoredKeys::TotalCoins, kTop - 100);
    EXPECT_EQ(progress.addCoins(2000), kTop) << "a payment near the top stops there";
    EXPECT_EQ(progress.addCoins(-kTop), 0);
    EXPECT_EQ(progress.addCoins(-500), 0) << "never below zero";
    progress.write(StoredKeys::UserVictories, kTop);
    EXPECT_EQ(progress.add(StoredKeys::UserVictories, 1), kTop);

    struct Case {
        StoredKey key;
        int stored;
        int read;
    };
    // Each value lies outside its key's range on one side and must read as the nearer bound: 250
    // for the music volume as 100, level -3 as 1.
    for (const Case c : {Case{StoredKeys::TotalCoins, -40, 0}, Case{StoredKeys::Levels, 0, 1},
                         Case{StoredKeys::Levels, -3, 1}, Case{StoredKeys::MusicVolume, 250, 100},
                         Case{StoredKeys::SoundVolume, -1, 0}}) {
        progress.write(c.key, c.stored);
        EXPECT_EQ(progress.read(c.key), c.read) << c.key.name << " = " << c.stored;
    }
    progress.write(StoredKeys::Levels, 99);
    // The second argument caps the read at the number of levels there are, here 12.
    EXPECT_EQ(progress.read(StoredKeys::Levels, 12), 12) << "a level past the table";
    progress.write(StoredKeys::TotalCoins, -40);
    // Counting from the raw -40 would give -30, limited to 0; starting from 0 gives 10.
    EXPECT_EQ(progress.addCoins(10), 10) << "arithmetic starts from the nearest valid value";
}

TEST_F(StoredProgressTest, SharesTheEngineStore) {
    progress.write(StoredKeys::CurrentSkin, 2);
    EXPECT_EQ(engine.service<StoredSettingsService>().GetInt("Current Skin"), 2);
    // A second StoredProgress on the same engine sees the write, so separate instances can be
    // created where needed without passing one around.
    EXPECT_EQ(StoredProgress(engine).read(StoredKeys::CurrentSkin), 2);
}

}  // namespace
}  // namespace icetag
