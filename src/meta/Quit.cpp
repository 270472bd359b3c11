#include "meta/Quit.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "services/AdsManager.h"

namespace icetag {

void Quit::Update() {
    if (!engine().input().backPressed()) return;
    // As the platforms' own ads do, the back key closes an ad that is up instead.
    if (AdsManager* ads = AdsManager::instance(); ads && ads->TakeBackKey()) return;
    engine().service<DeviceService>().Quit();
}

}  // namespace icetag
