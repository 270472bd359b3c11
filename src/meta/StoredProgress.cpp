#include "meta/StoredProgress.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"

namespace icetag {

std::string ItemCategory::ownershipKey(int item) const {
    return std::string(ownershipPrefix) + std::to_string(item);
}

const std::array<ItemCategory, ItemCategory::Count>& ItemCategory::all() {
    // Rows must stay in the order of the Gloves to Eyes constants, because at() and UnlockedItems
    // index by position. The win ranges are inclusive and run without a gap from 0 to 63.
    static const std::array<ItemCategory, Count> table{{
        {Gloves, "gloves", "Glove ", "Current Glove", 0, 9},
        {BodyParts, "body parts", "BodyPart ", "Current BodyPart", 10, 19},
        {Hats, "hats", "Hats ", "Current Hat", 20, 42},
        {Mouths, "mouths", "Mouths ", "Current Mouth", 43, 52},
        {Eyes, "eyes", "Eyes ", "Current Eye", 53, 63},
    }};
    return table;
}

const ItemCategory* ItemCategory::at(int index) {
    if (index < 0 || index >= Count) return nullptr;
    return &all()[static_cast<std::size_t>(index)];
}

StoredProgress::StoredProgress(Engine& engine)
    : StoredProgress(engine.service<StoredSettingsService>()) {}

StoredTransaction StoredProgress::together() { return store_.together(); }

int StoredProgress::GetInt(std::string_view key) const { return store_.GetInt(key); }
void StoredProgress::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }
bool StoredProgress::HasKey(std::string_view key) const { return store_.HasKey(key); }

int StoredProgress::read(const StoredKey& key) const { return read(key, key.highest); }

int StoredProgress::read(const StoredKey& key, int highest) const {
    if (!HasKey(key.name)) return key.whenAbsent;
    const int stored = GetInt(key.name);
    // std::clamp needs its bounds in order, so a `highest` below the key's lowest is raised to it:
    // Levels read with highest 0 turns a stored 5 into 1.
    const int nearest = std::clamp(stored, key.lowest, std::max(key.lowest, highest));
    if (nearest != stored) store_.settings().noteOutOfRange(key.name, stored, nearest);
    return nearest;
}

void StoredProgress::write(const StoredKey& key, int value) { SetInt(key.name, value); }

int StoredProgress::add(const StoredKey& key, int delta) {
    // Summed in 64 bits so that the addition cannot overflow before the clamp: 2147483647 coins
    // plus 10 stay at 2147483647, and 30 coins minus 50 give 0.
    const int64_t sum = int64_t{read(key)} + delta;
    const int value = static_cast<int>(std::clamp<int64_t>(sum, key.lowest, key.highest));
    SetInt(key.name, value);
    return value;
}

bool StoredProgress::isOwned(const ItemCategory& category, int item) const {
    return GetInt(category.ownershipKey(item)) != 0;
}

bool StoredProgress::isShownAsOwned(const ItemCategory& category, int item) const {
    return GetInt(category.ownershipKey(item)) == 1;
}

void StoredProgress::grantItem(const ItemCategory& category, int item) {
    SetInt(category.ownershipKey(item), 1);
}

std::optional<int> StoredProgress::equipped(const ItemCategory& category) const {
    // An absent key would read as 0, which is also an item index, so presence is tested first.
    if (!HasKey(category.equippedKey)) return std::nullopt;
    return GetInt(category.equippedKey);
}

void StoredProgress::equip(const ItemCategory& category, int item) {
    SetInt(category.equippedKey, item);
}

int StoredProgress::raiseLevel(int currentLevel, int levelCount) {
    const std::string_view key = StoredKeys::Levels.name;
    if (GetInt(key) < currentLevel + 1 && currentLevel < levelCount) {
        SetInt(key, currentLevel + 1);
        // Wins counted past an older, shorter ladder would skip levels once this one's top is
        // reached.
        if (GetInt(StoredKeys::EncoreWins.name) != 0) write(StoredKeys::EncoreWins, 0);
    } else if (levelCount > 0 && currentLevel >= levelCount &&
               read(StoredKeys::Levels, levelCount) == levelCount) {
        // Set from the level just won rather than added: the victory records it and NEXT
        // raises again, and the win counts once.
        const int encore = currentLevel - levelCount + 1;
        if (!has(StoredKeys::EncoreWins) || read(StoredKeys::EncoreWins) != encore)
            write(StoredKeys::EncoreWins, encore);
    }
    return classicLevel(levelCount);
}

int StoredProgress::classicLevel(int levelCount) const {
    if (levelCount <= 0) return read(StoredKeys::Levels);
    const int level = read(StoredKeys::Levels, levelCount);
    if (level < levelCount) return level;
    return levelCount + std::min(read(StoredKeys::EncoreWins), StoredKeys::EncoreWins.highest);
}

// The win count doubles as the item index: 9 falls in the glove range and gives "Glove 9", while
// 10 gives "BodyPart 10".
std::optional<std::string> StoredProgress::winUnlockKey(int winsBeforeVictory) {
    for (const ItemCategory& category : ItemCategory::all())
        if (winsBeforeVictory >= category.firstWinUnlock &&
            winsBeforeVictory <= category.lastWinUnlock)
            return category.ownershipKey(winsBeforeVictory);
    return std::nullopt;
}

}  // namespace icetag
