#include "platform/audio/AlsaMessageSilencer.h"

#include <dlfcn.h>

namespace icetag {

namespace {

// The library's handler type: file, line, function, error code, printf format and arguments.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler setterOf(void* library) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

void* openAlsa() {
#ifdef __EMSCRIPTEN__
    return nullptr;  // a page plays through the browser's audio, never through ALSA
#else
    return dlopen("libasound.so.2", RTLD_NOW);
#endif
}

}  // namespace

AlsaMessageSilencer::AlsaMessageSilencer() : library_(openAlsa()) {
    if (SetErrorHandler set = setterOf(library_)) set(&ignore);
}

AlsaMessageSilencer::~AlsaMessageSilencer() {
    if (SetErrorHandler set = setterOf(library_)) set(nullptr);
    if (library_ != nullptr) dlclose(library_);
}

}  // namespace icetag
