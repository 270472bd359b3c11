/*
 * Recolours all tab images on each click, so no earlier selection has to be remembered; an index
 * that matches no tab leaves them all white.
 */
#include "meta/CustomizationBgHandler.h"

#include "platform/ui/Image.h"

namespace icetag {

const OperationTable& CustomizationBgHandler::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClick", &CustomizationBgHandler::OnClick);
        return t;
    }();
    return table;
}

void CustomizationBgHandler::OnClick(int index) {
    for (std::size_t i = 0; i < bg.size(); ++i)
        if (bg[i]) bg[i]->color = static_cast<int>(i) == index ? selectedColor : Color::white();
}

}  // namespace icetag
