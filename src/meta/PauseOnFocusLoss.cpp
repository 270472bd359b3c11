#include "meta/PauseOnFocusLoss.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

void PauseOnFocusLoss::Update() {
    Input& input = engine().input();
    if (!input.GetKeyDown(Input::kFocusLostKey) || !pause || !pause->reachable()) return;
    const Vec2 screen = input.screenSize();
    const Vec2 centre = UiScreenGeometry::rect(*pause, screen).center();
    if (UiScreenGeometry::covered(engine(), *pause, centre, screen)) return;
    pause->Click();
}

}  // namespace icetag
