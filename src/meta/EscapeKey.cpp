#include "meta/EscapeKey.h"

#include "meta/QuitConfirm.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScreenGeometry.h"
#include "services/AdsManager.h"

namespace icetag {

void EscapeKey::Update() {
    Input& input = engine().input();
    if (!input.GetKeyDown("Escape")) return;
    // An ad up takes the key: it closes the ad, and never leaves the game.
    if (AdsManager* ads = AdsManager::instance(); ads && ads->TakeBackKey()) return;
    const Vec2 screen = input.screenSize();
    for (const Ref<Button>& step : steps) {
        if (!step || !step->reachable()) continue;
        const Vec2 centre = UiScreenGeometry::rect(*step, screen).center();
        if (UiScreenGeometry::covered(engine(), *step, centre, screen)) continue;
        step->Press();
        return;
    }
    if (!home || !home->activeInHierarchy()) return;
    if (confirm)
        confirm->Ask();
    else
        engine().service<DeviceService>().Quit();
}

}  // namespace icetag
