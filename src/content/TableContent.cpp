#include "content/TableContent.h"

namespace icetag {

const std::array<std::string, PriceTables::kCategories>& PriceTables::names() {
    static const std::array<std::string, kCategories> table{"glovesData", "bodyPartsData",
                                                            "hatsData", "mouthsData", "eyesData"};
    return table;
}

}  // namespace icetag
