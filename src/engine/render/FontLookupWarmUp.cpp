#include "engine/render/FontLookupWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace engine {

std::thread WarmUpFontLookup() {
    return std::thread([] { (void)FcInit(); });
}

} // namespace engine
