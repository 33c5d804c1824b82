#include "engine/render/FontCache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/assets/Assets.h"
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

TTF_Font* SizedFont::At(int pixelSize) {
    if (font && size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) size = pixelSize;
    return font;
}

std::size_t FontFace::IndexFor(char32_t c) const {
    auto it = choices.find(c);
    if (it != choices.end()) return it->second;
    std::size_t index = 0;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (TTF_GlyphIsProvided32(fonts[i]->font, c)) {
            index = i;
            break;
        }
    }
    choices.emplace(c, static_cast<std::uint32_t>(index));
    return index;
}

float FontFace::Advance(char32_t c) const {
    if (c < 0x20) return 0;
    auto it = advances.find(c);
    if (it != advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(metrics[IndexFor(c)]->At(pixelSize), c, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    return advances.emplace(c, static_cast<float>(advance)).first->second;
}

const Glyph& FontFace::GlyphFor(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph glyph;
    TTF_Font* font = FontFor(c);
    if (c > U' ' && c != 0x3000) {
        if (SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255})) {
            // A glyph reaching left of its pen position is drawn from there.
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0 && minx < 0) glyph.left = minx;
            glyph.top = ascent - TTF_FontAscent(font);
            auto picture = std::make_shared<const Picture>(Picture::SurfacePtr(drawn));
            glyphBytes += picture->Bytes();
            glyph.picture = std::move(picture);
        }
    }
    return glyphs.emplace(c, std::move(glyph)).first->second;
}

void FontFace::DropGlyphs() const {
    glyphs.clear();
    glyphBytes = 0;
}

void FontCache::TrimGlyphs(std::size_t bytes) {
    std::size_t total = 0;
    for (const auto& [key, face] : _faces) {
        if (face) total += face->GlyphBytes();
    }
    if (total <= bytes) return;
    for (const auto& [key, face] : _faces) {
        if (face) face->DropGlyphs();
    }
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
    for (auto& [key, font] : _fonts) {
        if (font->font) TTF_CloseFont(font->font);
    }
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

SizedFont* FontCache::Open(const std::string& file, int pixelSize, FontStyle style) {
    FontKey key{file, style};
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second->font ? it->second.get() : nullptr;
    auto sized = std::make_unique<SizedFont>();
    sized->font = TTF_OpenFont(file.c_str(), pixelSize);
    sized->size = pixelSize;
    if (!sized->font) {
        Log::Warning("font " + file + " could not be opened: " + TTF_GetError());
    } else {
        TTF_SetFontStyle(sized->font, TtfStyle(style));
        TTF_SetFontKerning(sized->font, 0);
    }
    SizedFont* out = sized->font ? sized.get() : nullptr;
    _fonts.emplace(key, std::move(sized)); // a failure is remembered too, so it is reported once
    return out;
}

const FontFace* FontCache::Face(const std::string& family, int pixelSize, FontStyle style) {
    if (!_ttfReady || pixelSize <= 0) return nullptr;
    FaceKey key{family, pixelSize, style};
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second.get();

    auto face = std::make_unique<FontFace>();
    face->pixelSize = pixelSize;
    for (const std::string& file : FilesFor(family)) {
        SizedFont* font = Open(file, pixelSize, style);
        SizedFont* plain = style == FontStyle::Normal ? font : Open(file, pixelSize, FontStyle::Normal);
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
    TTF_Font* primary = face->Font(0);
    face->ascent = TTF_FontAscent(primary);
    face->height = TTF_FontHeight(primary);
    face->lineSkip = TTF_FontLineSkip(primary);
    if (style != FontStyle::Normal) {
        for (const char* sample : {"W", "f", "\xE7\x9C\x9F"}) { // and an ideograph
            int styled = 0, plain = 0, h = 0;
            TTF_SizeUTF8(face->Font(0), sample, &styled, &h);
            TTF_SizeUTF8(face->metrics.front()->At(pixelSize), sample, &plain, &h);
            face->overhang = std::max(face->overhang, styled - plain);
        }
    }
    return _faces.emplace(key, std::move(face)).first->second.get();
}

} // namespace engine
