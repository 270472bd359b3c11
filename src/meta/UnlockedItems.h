#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// The unlock displays of the results screen: entry n shows the item the victory that finds
// the win count at n grants.
class UnlockedItems : public Component {
  public:
    std::vector<Ref<GameObject>> items;

    // The entry that stands for win count `wins`. Counts past the end of the list share its
    // last entry, so a list shorter than the ladder still shows something; nothing for a
    // negative count or an empty list.
    std::optional<std::size_t> displayFor(int wins) const;
};

}  // namespace icetag
