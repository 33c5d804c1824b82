#include "engine/render/FontLookupWarmUp.h"

#include "engine/render/FontCache.h"

namespace engine {

std::thread WarmUpFontLookup() {
    // The default fonts at their usual places need no lookup; nothing to start ahead then.
    if (!FontCache::UsualFile(":lang=ja").empty() && !FontCache::UsualFile("DejaVu Sans").empty()) return {};
    return std::thread([] { FontCache::SetUpLookup(); });
}

} // namespace engine
