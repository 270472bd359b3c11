#include "meta/UnlockedItems.h"

#include <algorithm>

namespace icetag {

std::optional<std::size_t> UnlockedItems::displayFor(int wins) const {
    if (wins < 0 || items.empty()) return std::nullopt;
    return std::min(static_cast<std::size_t>(wins), items.size() - 1);
}

}  // namespace icetag
