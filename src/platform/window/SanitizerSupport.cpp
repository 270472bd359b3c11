#include "platform/window/SanitizerSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define ICETAG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ICETAG_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(ICETAG_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Allocations the leak checker should not blame on the game: libdbus keeps global state
// until dbus_shutdown(), which SDL does not call; Mesa's DRI drivers keep a few blocks per
// context they drew with.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:_dri.so\n"; }

namespace icetag {

void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr) {
                // A second reference that is never dropped; NODELETE survives dlclose too.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace icetag

#else

namespace icetag {

void keepGlDriverLoaded() {}

}  // namespace icetag

#endif
