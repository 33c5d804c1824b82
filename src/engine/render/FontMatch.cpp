/*
 * Resolves a font pattern to a file path, using a fixed path for the two default patterns when
 * that file exists and a fontconfig match otherwise. Fontconfig is bound at run time on first need
 * and kept in a function-local static, which SetUpLookup can fill ahead of time from another
 * thread. A pattern that cannot be resolved gives an empty string, which FilesFor leaves out of
 * its list.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

#include <fontconfig/fontconfig.h>

#include <string_view>
#include <sys/stat.h>

#ifndef MYSTERY_JAPANESE_FONT
// A build can define either path itself to point at another location.
#define MYSTERY_JAPANESE_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif
#ifndef MYSTERY_LATIN_FONT
#define MYSTERY_LATIN_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {
namespace {

// The pointers may be called only when ready is true; init alone runs before that.
struct FontconfigApi {
    FcBool (*init)() = nullptr;
    FcPattern* (*nameParse)(const FcChar8*) = nullptr;
    FcBool (*configSubstitute)(FcConfig*, FcPattern*, FcMatchKind) = nullptr;
    void (*defaultSubstitute)(FcPattern*) = nullptr;
    FcPattern* (*fontMatch)(FcConfig*, FcPattern*, FcResult*) = nullptr;
    FcResult (*patternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
    void (*patternDestroy)(FcPattern*) = nullptr;
    bool ready = false;
};

// Mapped (and set up: it reads its configuration and caches, several ms) only for a font that is not where the
// packages put it, or for a family of its own.
const FontconfigApi& Fontconfig() {
    // The language runs this initialiser once and makes concurrent callers wait for it. A failure
    // is kept as well, so the warning appears once.
    static const FontconfigApi api = [] {
        FontconfigApi loaded;
        SharedLibrary lib("libfontconfig.so.1", "the font lookup library (fontconfig)");
        lib.Bind(loaded.init, "FcInit");
        lib.Bind(loaded.nameParse, "FcNameParse");
        lib.Bind(loaded.configSubstitute, "FcConfigSubstitute");
        lib.Bind(loaded.defaultSubstitute, "FcDefaultSubstitute");
        lib.Bind(loaded.fontMatch, "FcFontMatch");
        lib.Bind(loaded.patternGetString, "FcPatternGetString");
        lib.Bind(loaded.patternDestroy, "FcPatternDestroy");
        if (!lib.Error().empty()) {
            Log::Warning(lib.Error() + "; only the fonts at their usual places can be used");
        } else {
            loaded.ready = loaded.init() != 0;
        }
        return loaded;
    }();
    return api;
}

// stat follows symbolic links, so a link to a font counts and a directory does not.
bool IsFile(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string FontCache::UsualFile(const std::string& pattern) {
    // The default chain's fonts where their packages install them: found without a lookup.
    if (pattern == ":lang=ja" && IsFile(MYSTERY_JAPANESE_FONT)) return MYSTERY_JAPANESE_FONT;
    if (pattern == "DejaVu Sans" && IsFile(MYSTERY_LATIN_FONT)) return MYSTERY_LATIN_FONT;
    return {};
}

std::string FontCache::MatchFile(const std::string& pattern) {
    if (std::string usual = UsualFile(pattern); !usual.empty()) return usual;
    const FontconfigApi& fc = Fontconfig();
    if (!fc.ready) return {};
    FcPattern* pat = fc.nameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    // FcFontMatch expects both substitutions to have run, the configuration's rules before the
    // defaults. The null argument means the current configuration.
    fc.configSubstitute(nullptr, pat, FcMatchPattern);
    fc.defaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(nullptr, pat, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // The path belongs to the matched pattern, so it is copied before that pattern is
        // destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) fc.patternDestroy(match);
    fc.patternDestroy(pat);
    return file;
}

void FontCache::SetUpLookup() { (void)Fontconfig(); }

} // namespace engine
