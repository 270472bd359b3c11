#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ContentLoader.h"

namespace icetag {
namespace {

float colourDistance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Pieces a player cannot tell apart: the same shape, much the same size, place and colour.
bool alike(const OutfitPart& a, const OutfitPart& b) {
    auto near = [](float x, float y) { return std::max(x, y) <= 1.25f * std::min(x, y); };
    return a.shape == b.shape && near(a.size.x, b.size.x) && near(a.size.y, b.size.y) &&
           near(a.size.z, b.size.z) && distance(a.at, b.at) < 0.1f &&
           colourDistance(a.colour, b.colour) < 0.35f;
}

bool alike(const OutfitItem& a, const OutfitItem& b) {
    if (a.parts.size() != b.parts.size()) return false;
    std::vector<OutfitPart> rest = b.parts;
    for (const OutfitPart& part : a.parts) {
        auto match = std::find_if(rest.begin(), rest.end(),
                                  [&](const OutfitPart& other) { return alike(part, other); });
        if (match == rest.end()) return false;
        rest.erase(match);
    }
    return true;
}

// The shipped outfits: within a category every item differs from every other in shape, size,
// place or colour, and every skin has a colour of its own.
TEST(OutfitLook, EveryItemAndSkinLooksDifferentFromTheOthers) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    const OutfitContent& outfits = content.outfits;
    for (int c = 0; c < OutfitContent::kCategories; ++c) {
        const auto& items = outfits.items[static_cast<size_t>(c)];
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(alike(items[i], items[j]))
                    << OutfitContent::names()[c] << ": " << items[i].name << " and "
                    << items[j].name;
    }
    for (size_t i = 0; i < outfits.skins.size(); ++i)
        for (size_t j = i + 1; j < outfits.skins.size(); ++j)
            EXPECT_GE(colourDistance(outfits.skins[i].colour, outfits.skins[j].colour), 0.35f)
                << outfits.skins[i].name << " and " << outfits.skins[j].name;
}

}  // namespace
}  // namespace icetag
