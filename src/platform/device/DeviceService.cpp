#include "platform/device/DeviceService.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "platform/core/Engine.h"

namespace icetag {

void DeviceService::Quit() {
    device_.Quit();
    engine().Quit();
}

void DeviceService::Vibrate(int milliseconds) {
    ++vibrations_;
#ifdef __EMSCRIPTEN__
    // Browsers without a vibrator (or that refuse it) quietly do nothing.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
#else
    (void)milliseconds;
#endif
}

}  // namespace icetag
