/*
 * Passes a quit request to the device, which remembers it, and then to the engine.
 */
#include "platform/device/DeviceService.h"

#include "platform/core/Engine.h"

namespace icetag {

void DeviceService::Quit() {
    device_.Quit();
    engine().Quit();
}

}  // namespace icetag
