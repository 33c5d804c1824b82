#include "engine/audio/Audio.h"

#include <dlfcn.h>

namespace engine {
namespace {

// ALSA's error handler: file, line, function, error number, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void Audio::QuietenDriverMessages() {
    // The library SDL itself loads; where there is none, there is nothing to quieten.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
    // Kept loaded: the handler must outlive every use SDL makes of the library.
}

bool Audio::CanOpenOffThread() { return true; }

} // namespace engine
