#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StoredTransaction.h"

namespace icetag {

class Engine;
class StoredSettingsService;

// A stored key, the value its readers take when it is absent, and the values it may hold.
struct StoredKey {
    std::string_view name;
    int whenAbsent;
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

// Every single key of the player's progress. Item keys are built by ItemCategory.
struct StoredKeys {
    static constexpr StoredKey TotalCoins{"Total Coins", 0, 0};
    static constexpr StoredKey UserVictories{"User Victories", 0, 0};
    // Highest classic level unlocked, counted from 1 (the level table bounds it from above).
    static constexpr StoredKey Levels{"Levels", 1, 1};
    // Classic levels won at the top of the ladder: a player past its last level plays on
    // through its hardest rows, and the level number keeps counting.
    static constexpr StoredKey EncoreWins{"Encore Wins", 0, 0, 1000000000};
    static constexpr StoredKey ClassicTutPlayed{"Classic Tut Played", 0};
    static constexpr StoredKey Customization{"Customization", 0};
    static constexpr StoredKey MulTut{"Mul Tut", 0};
    // 1 once the knock-out tutorial's reward has been paid: replays pay nothing.
    static constexpr StoredKey MulTutReward{"Mul Tut Reward", 0};
    // 1 once the knock-out tutorial has been played to its end or skipped: the mode button
    // then opens the lobby instead of it.
    static constexpr StoredKey MulTutPlayed{"Mul Tut Played", 0, 0, 1};
    // 1 while a knock-out tutorial opened by the mode button runs: the main scene it returns
    // to opens the lobby.
    static constexpr StoredKey LobbyAfterMulTut{"Lobby After Mul Tut", 0, 0, 1};
    static constexpr StoredKey FirstPlay{"First Play", 0};
    static constexpr StoredKey CurrentSkin{"Current Skin", 0};
    // The settings panel's music and effects levels, in percent. While absent the sliders keep
    // the values the scene gives them.
    static constexpr StoredKey MusicVolume{"Music Volume", 0, 0, 100};
    static constexpr StoredKey SoundVolume{"Sound Volume", 0, 0, 100};
    // The settings panel's vibration switch: on until the player turns it off.
    static constexpr StoredKey Vibration{"Vibration", 1, 0, 1};
};

// One of the five item categories: its ownership keys ("Hats 3"), its equipped key, and the
// win counts (before the victory) whose unlock grants one of its items.
struct ItemCategory {
    static constexpr int Gloves = 0;
    static constexpr int BodyParts = 1;
    static constexpr int Hats = 2;
    static constexpr int Mouths = 3;
    static constexpr int Eyes = 4;
    static constexpr int Count = 5;

    int index;
    std::string_view name;
    std::string_view ownershipPrefix;
    std::string_view equippedKey;
    int firstWinUnlock;
    int lastWinUnlock;

    // The prefix followed by the item index in decimal.
    std::string ownershipKey(int item) const;

    static const std::array<ItemCategory, Count>& all();
    // Null for an index outside 0 to 4.
    static const ItemCategory* at(int index);
};

// The player's progress as read and written through the engine's stored settings. Cheap to
// make on the spot; every write goes straight to the store (and so to the trace).
class StoredProgress {
  public:
    explicit StoredProgress(Engine& engine);
    explicit StoredProgress(StoredSettingsService& store) : store_(store) {}

    // The writes made until the returned object goes reach the file as one commit: a change
    // of several keys (a purchase, a reward and its "paid" mark, a won level and its payout)
    // is stored whole or not at all.
    StoredTransaction together();

    // The store's own operations, for keys built elsewhere.
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    // The stored value, or the key's default when absent. A value outside the key's range
    // (or above `highest`, when that is lower) reads as the nearest one inside it, and the
    // store reports it once.
    int read(const StoredKey& key) const;
    int read(const StoredKey& key, int highest) const;
    void write(const StoredKey& key, int value);
    bool has(const StoredKey& key) const { return HasKey(key.name); }
    // Read-add-write at the moment of the event, saturating at the ends of the key's range;
    // returns the new value.
    int add(const StoredKey& key, int delta);
    int addCoins(int delta) { return add(StoredKeys::TotalCoins, delta); }

    // Purchase and equip count any non-zero value as owned; browsing counts only 1.
    bool isOwned(const ItemCategory& category, int item) const;
    bool isShownAsOwned(const ItemCategory& category, int item) const;
    void grantItem(const ItemCategory& category, int item);
    // The worn item, or nothing when the equipped key is absent.
    std::optional<int> equipped(const ItemCategory& category) const;
    void equip(const ItemCategory& category, int item);

    // The one rule both writers of "Levels" use: with current level c and level count m,
    // writes c + 1 when the stored value (0 when absent) is below c + 1 and c is below m.
    // A win at or past the top (the stored level at m) counts in "Encore Wins" instead.
    // Returns the level the director continues with (`classicLevel`).
    int raiseLevel(int currentLevel, int levelCount);
    // The classic level the player is at: the stored "Levels" (1 when absent, at most the level
    // count), and at the top of the ladder the level count plus the wins past it.
    int classicLevel(int levelCount) const;

    // The ownership key the victory that finds `winsBeforeVictory` in "User Victories"
    // grants ("Glove 9", "Hats 20"); nothing from 64 on.
    static std::optional<std::string> winUnlockKey(int winsBeforeVictory);

  private:
    StoredSettingsService& store_;
};

}  // namespace icetag
