/*
 * Polls the back key each frame and passes the quit to the device service.
 */
#include "meta/Quit.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"

namespace icetag {

void Quit::Update() {
    if (engine().input().backPressed()) engine().service<DeviceService>().Quit();
}

}  // namespace icetag
