#include "app/PressableButtons.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

std::vector<Button*> PressableButtons(Engine& engine, std::string_view operation) {
    std::vector<Button*> buttons = UiLayout::reachableButtons(engine, operation);
    const Vec2 screen = engine.input().screenSize();
    // Only the centre is tested, the same point ScriptRunner tests before a press; the remaining
    // buttons keep their order.
    std::erase_if(buttons, [&](Button* b) {
        return UiScreenGeometry::covered(engine, *b, UiScreenGeometry::rect(*b, screen).center(),
                                         screen);
    });
    return buttons;
}

}  // namespace icetag
