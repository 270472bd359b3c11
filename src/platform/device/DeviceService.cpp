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
    // Browsers without a vibrator do nothing; one asked before the player has touched the page
    // (a scripted run) logs an error, so it is not asked then.
    EM_ASM(
        {
            const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
            if (navigator.vibrate && touched) navigator.vibrate($0);
        },
        milliseconds);
#else
    (void)milliseconds;
#endif
}

}  // namespace icetag
