#include "content/OutfitContent.h"

namespace icetag {

const std::array<std::string, OutfitContent::kCategories>& OutfitContent::names() {
    static const std::array<std::string, kCategories> table{"gloves", "bodyParts", "hats", "mouths",
                                                            "eyes"};
    return table;
}

}  // namespace icetag
