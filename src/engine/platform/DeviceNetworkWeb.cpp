#include "engine/platform/Device.h"

#include <emscripten.h>

namespace engine {
namespace {

// The page has no interfaces to look at; the browser's own idea of being online is what a player sees too.
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

} // namespace

bool Device::IsNetworkReachable() const {
    if (_offline) return false;
    if (_assumeOnline) return true;
    return BrowserOnline() != 0;
}

} // namespace engine
