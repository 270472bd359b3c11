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
    // How many items each shop category holds, and their names and icons for the displays.
    std::array<int, ItemCategory::Count> itemCounts{};
    std::array<std::vector<std::string>, ItemCategory::Count> itemNames;
    std::array<std::string, ItemCategory::Count> categoryIcons;

    // The entry that stands for win count `wins`. Counts past the end of the list share its
    // last entry, so a list shorter than the ladder still shows something; nothing for a
    // negative count or an empty list.
    std::optional<std::size_t> displayFor(int wins) const;

    // What the victory that finds `wins` in the win count grants. The ladder's own item while
    // the category holds it; past the end of a category's list, the first item not yet owned
    // of that category, then of the categories after it; nothing once every item is owned, or
    // from the end of the ladder on.
    std::optional<Grant> grantFor(const StoredProgress& progress, int wins) const;

    // Makes display `entry` show `grant` (or the trophy when there is none), for grants the
    // display was not built for.
    void describe(std::size_t entry, const std::optional<Grant>& grant);
};

}  // namespace icetag
