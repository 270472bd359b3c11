#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace icetag {

// One shop category's prices in coins: entry p is the price of item p.
struct ItemsPriceData {
    std::vector<int32_t> prices;

    // Nothing for an item the table has no price for: such an item is not for sale.
    std::optional<int32_t> priceOf(int item) const {
        if (item < 0 || static_cast<std::size_t>(item) >= prices.size()) return std::nullopt;
        return prices[static_cast<std::size_t>(item)];
    }
};

}  // namespace icetag
