#include "engine/render/FontCache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* JAPANESE_PATTERN = ":lang=ja";
constexpr const char* LATIN_PATTERN = "DejaVu Sans";

int TtfStyle(FontStyle style) {
    switch (style) {
    case FontStyle::Bold:
        return TTF_STYLE_BOLD;
    case FontStyle::Italic:
        return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic:
        return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case FontStyle::Normal:
        break;
    }
    return TTF_STYLE_NORMAL;
}

} // namespace

std::size_t FontFace::IndexFor(char32_t c) const {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (TTF_GlyphIsProvided32(fonts[i], c)) return i;
    }
    return 0;
}

float FontFace::Advance(char32_t c) const {
    if (c < 0x20) return 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(metrics[IndexFor(c)], c, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return static_cast<float>(advance);
}

FontCache& FontCache::Get() {
    // The fonts found through fontconfig: the same files for every world, opened once per process.
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    _ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontCache::~FontCache() { Clear(); }

void FontCache::Clear() {
    _faces.clear();
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    _fonts.clear();
}

std::string FontCache::MatchFile(const std::string& pattern) {
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return file;
}

const std::vector<std::string>& FontCache::FilesFor(const std::string& family) {
    auto it = _files.find(family);
    if (it != _files.end()) return it->second;
    std::vector<std::string> files;
    auto add = [&files](const std::string& pattern) {
        std::string file = MatchFile(pattern);
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    if (!family.empty()) add(family);
    add(JAPANESE_PATTERN);
    add(LATIN_PATTERN);
    return _files.emplace(family, std::move(files)).first->second;
}

TTF_Font* FontCache::Open(const std::string& file, int pixelSize, FontStyle style) {
    FontKey key{file, pixelSize, style};
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::Warning("font " + file + " could not be opened: " + TTF_GetError());
    } else {
        TTF_SetFontStyle(font, TtfStyle(style));
        TTF_SetFontKerning(font, 0);
    }
    _fonts.emplace(key, font); // a failure is remembered too, so it is reported once
    return font;
}

const FontFace* FontCache::Face(const std::string& family, int pixelSize, FontStyle style) {
    if (!_ttfReady || pixelSize <= 0) return nullptr;
    FaceKey key{family, pixelSize, style};
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second.get();

    auto face = std::make_unique<FontFace>();
    for (const std::string& file : FilesFor(family)) {
        TTF_Font* font = Open(file, pixelSize, style);
        TTF_Font* plain = style == FontStyle::Normal ? font : Open(file, pixelSize, FontStyle::Normal);
        if (font && plain) {
            face->fonts.push_back(font);
            face->metrics.push_back(plain);
        }
    }
    if (face->fonts.empty()) {
        if (!_reportedNoFont) {
            _reportedNoFont = true;
            Log::Error("no font found for \"" + family + "\" (fontconfig " + JAPANESE_PATTERN + " and " +
                       LATIN_PATTERN + "); texts are not drawn");
        }
        _faces.emplace(key, nullptr);
        return nullptr;
    }
    face->ascent = TTF_FontAscent(face->fonts.front());
    face->height = TTF_FontHeight(face->fonts.front());
    face->lineSkip = TTF_FontLineSkip(face->fonts.front());
    if (style != FontStyle::Normal) {
        for (const char* sample : {"W", "f", "\xE7\x9C\x9F"}) { // and an ideograph
            int styled = 0, plain = 0, h = 0;
            TTF_SizeUTF8(face->fonts.front(), sample, &styled, &h);
            TTF_SizeUTF8(face->metrics.front(), sample, &plain, &h);
            face->overhang = std::max(face->overhang, styled - plain);
        }
    }
    return _faces.emplace(key, std::move(face)).first->second.get();
}

} // namespace engine
