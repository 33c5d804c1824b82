#include "engine/render/FontCache.h"

#include <string_view>

namespace engine {

// The browser has no fontconfig and no system fonts the page can open: the page's data package carries the
// two default fonts, and the patterns the game asks for name them. A family that is not bundled matches
// nothing, so its texts fall back to the defaults as a missing system font does.
std::string FontCache::MatchFile(const std::string& pattern) { return UsualFile(pattern); }

std::string FontCache::UsualFile(const std::string& pattern) {
    struct Bundled {
        std::string_view pattern;
        const char* file;
    };
    static constexpr Bundled BUNDLED[] = {
        {":lang=ja", "/fonts/ipag.ttf"},
        {"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
    };
    for (const Bundled& b : BUNDLED) {
        if (b.pattern == pattern) return b.file;
    }
    return {};
}

void FontCache::SetUpLookup() {}

} // namespace engine
