#include "meta/UnlockedItems.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace icetag {

std::optional<int> UnlockedItems::stepFor(int wins) const {
    const int every = std::max(1, winsPerUnlock);
    if (wins < 0 || wins % every != 0) return std::nullopt;
    return wins / every;
}

int UnlockedItems::victoriesToNextUnlock(int wins) const {
    const int every = std::max(1, winsPerUnlock);
    if (wins < 0) return 1;
    return (every - wins % every) % every + 1;
}

std::optional<std::size_t> UnlockedItems::displayFor(int wins) const {
    const std::optional<int> step = stepFor(wins);
    if (!step || items.empty()) return std::nullopt;
    return std::min(static_cast<std::size_t>(*step), items.size() - 1);
}

std::optional<UnlockedItems::Grant> UnlockedItems::grantFor(const StoredProgress& progress,
                                                            int wins) const {
    const std::optional<int> step = stepFor(wins);
    if (!step) return std::nullopt;
    const int s = *step;
    const auto& all = ItemCategory::all();
    const auto ladder = std::find_if(all.begin(), all.end(), [s](const ItemCategory& c) {
        return s >= c.firstWinUnlock && s <= c.lastWinUnlock;
    });
    if (ladder == all.end()) return std::nullopt;
    // An item the player has already bought is no new item: the first one not owned instead.
    if (s < itemCounts[static_cast<std::size_t>(ladder->index)] && !progress.isOwned(*ladder, s))
        return Grant{ladder->index, s};
    for (int k = 0; k < ItemCategory::Count; ++k) {
        const ItemCategory& c =
            all[static_cast<std::size_t>((ladder->index + k) % ItemCategory::Count)];
        for (int p = 0; p < itemCounts[static_cast<std::size_t>(c.index)]; ++p)
            if (!progress.isOwned(c, p)) return Grant{c.index, p};
    }
    return std::nullopt;
}

void UnlockedItems::describe(std::size_t entry, const std::optional<Grant>& grant) {
    if (entry >= items.size() || !items[entry]) return;
    GameObject& display = *items[entry];
    // A grant whose item has no name keeps this caption but still takes its category's icon.
    std::string caption = "CHAMPION!";
    std::string icon = "trophy";
    if (grant) {
        const auto c = static_cast<std::size_t>(grant->category);
        const auto& names = itemNames[c];
        if (grant->item >= 0 && static_cast<std::size_t>(grant->item) < names.size())
            caption = names[static_cast<std::size_t>(grant->item)];
        icon = categoryIcons[c];
    }
    if (GameObject* name = display.findChild("item_name"))
        if (auto* text = name->getComponent<Text>()) text->setText(caption);
    if (GameObject* picture = display.findChild("item_icon"))
        if (auto* image = picture->getComponent<Image>(); image && !icon.empty())
            image->sprite = icon;
}

}  // namespace icetag
