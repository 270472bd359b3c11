#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "meta/StoredProgress.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// The unlock displays of the results screen: entry n shows the item the victory that finds
// the win count at n grants.
class UnlockedItems : public Component {
  public:
    // An item a victory grants: its category and its index in that category.
    struct Grant {
        int category;
        int item;
        bool operator==(const Grant&) const = default;
    };

    std::vector<Ref<GameObject>> items;
    // One victory in this many grants an item: the ones that find the win count at 0, k, 2k...
    // The n-th of them takes step n of the ladder.
    int winsPerUnlock = 1;
    // How many items each shop category holds, and their names and icons for the displays.
    std::array<int, ItemCategory::Count> itemCounts{};
    std::array<std::vector<std::string>, ItemCategory::Count> itemNames;
    std::array<std::string, ItemCategory::Count> categoryIcons;

    // The ladder step the victory that finds `wins` in the win count takes; nothing for a
    // victory that grants no item.
    std::optional<int> stepFor(int wins) const;
    // How many victories from win count `wins` on until one grants an item (1: the next one).
    int victoriesToNextUnlock(int wins) const;

    // The entry that stands for the victory that finds `wins` in the win count. Steps past the
    // end of the list share its last entry, so a list shorter than the ladder still shows
    // something; nothing for a victory that grants no item, or an empty list.
    std::optional<std::size_t> displayFor(int wins) const;

    // What the victory that finds `wins` in the win count grants: nothing between unlocks;
    // else, for ladder step s, the ladder's own item s while the category holds it and it is
    // not owned yet; past the end of
    // a category's list, the first item not yet owned of that category, then of the categories
    // after it; nothing once every item is owned, or from the end of the ladder on.
    std::optional<Grant> grantFor(const StoredProgress& progress, int wins) const;

    // Makes display `entry` show `grant` (or the trophy when there is none), for grants the
    // display was not built for.
    void describe(std::size_t entry, const std::optional<Grant>& grant);
};

}  // namespace icetag
