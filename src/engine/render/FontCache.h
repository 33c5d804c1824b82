#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class GlyphRasteriser;
struct GlyphJob;
class Picture;

/// Glyphs rasterised together, their coverage (0..255) packed side by side in one 8-bit page. Drawing takes
/// the page in the text's colour (Tinted): copied without colour modulation, a glyph blends several times
/// faster on the software renderer than a white one tinted as it is drawn.
class GlyphPage {
public:
    GlyphPage(int width, int height);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::uint8_t* Row(int y) const {
        return _coverage->data() + static_cast<std::ptrdiff_t>(y) * _width;
    }
    [[nodiscard]] std::uint8_t* Row(int y) { return _coverage->data() + static_cast<std::ptrdiff_t>(y) * _width; }
    [[nodiscard]] std::size_t Bytes() const { return _coverage->size(); }

    /// The page in `rgb` (0xRRGGBB) with its coverage as alpha, made on first use; the last few colours are
    /// kept. Its pixels can be made again from the coverage, so a texture cache may let them go.
    [[nodiscard]] const std::shared_ptr<const Picture>& Tinted(std::uint32_t rgb) const;

private:
    int _width;
    int _height;
    std::shared_ptr<std::vector<std::uint8_t>> _coverage; // shared with the tinted pictures, which remake from it
    mutable std::vector<std::pair<std::uint32_t, std::shared_ptr<const Picture>>> _tints; // latest first
};

/// One character drawn by a face: a rectangle of a page, placed from the pen position at a line's top.
struct Glyph {
    std::shared_ptr<const GlyphPage> page; // null for a blank character
    int x = 0, y = 0;                      // in the page
    int width = 0, height = 0;
    int left = 0; // pixels right of the pen
    int top = 0;  // pixels below the line top
};

/// One open font file in one style, shared by the faces of every size: a CJK font costs megabytes per open
/// face, so sizes are switched on it (only when the next use needs another one) rather than opened apart.
struct SizedFont {
    TTF_Font* font = nullptr;
    int size = 0; // the pixel size it is set to now
    std::string file;
    FontStyle style = FontStyle::Normal;
    /// The font at `pixelSize`.
    [[nodiscard]] TTF_Font* At(int pixelSize);
};

/// A font at one pixel size with its fallbacks: the first font that has a glyph draws it. Advances, font
/// choices and rasterised glyphs are kept once found, so a new string costs only the glyphs it adds; those
/// are rasterised together (Prepare), on several threads when there are many.
struct FontFace {
    std::vector<SizedFont*> fonts;   // primary first; never empty
    std::vector<SizedFont*> metrics; // the same fonts without bold or italic, which measure advances
    int pixelSize = 0;
    int ascent = 0; // of the primary font, pixels
    int height = 0;
    int lineSkip = 0;
    int overhang = 0; // how far bold or italic glyphs reach past the last advance, pixels

    /// The first font that provides the character, else the primary (which draws its missing-glyph box).
    [[nodiscard]] TTF_Font* FontFor(char32_t c) const { return fonts[IndexFor(c)]->At(pixelSize); }
    [[nodiscard]] TTF_Font* Font(std::size_t index) const { return fonts[index]->At(pixelSize); }
    [[nodiscard]] std::size_t IndexFor(char32_t c) const;
    /// Advance in pixels (kerning is off, so a run's width is the sum of its advances). Bold and italic
    /// glyphs are drawn on the plain font's advances, as SDL_ttf lays out a run.
    [[nodiscard]] float Advance(char32_t c) const;
    /// The character rasterised once (by the font that provides it, on the primary font's baseline).
    [[nodiscard]] const Glyph& GlyphFor(char32_t c) const;
    /// Measures and rasterises, in one batch, the characters of `chars` not seen before.
    void Prepare(std::u32string_view chars) const;
    /// Bytes of glyph coverage kept; DropGlyphs lets it go (holders keep their pages).
    [[nodiscard]] std::size_t GlyphBytes() const { return glyphBytes; }
    void DropGlyphs() const;

    /// Characters drawn as nothing but an advance (spaces).
    [[nodiscard]] static bool Drawn(char32_t c) { return c > U' ' && c != 0x3000; }
    /// Puts rasterised glyphs into new pages and the cache.
    void Pack(std::vector<GlyphJob>& jobs) const;

    mutable std::unordered_map<char32_t, std::uint32_t> choices; // the index of the font that draws it
    mutable std::unordered_map<char32_t, float> advances;
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    mutable std::size_t glyphBytes = 0;
    GlyphRasteriser* rasteriser = nullptr;
};

/// The fonts of the process, opened once per file and style through SDL2_ttf and set to each size in use. The default
/// chain is the Japanese font for ":lang=ja", then DejaVu Sans for the Latin and symbol glyphs the first lacks: each at
/// its package's usual place, else the file fontconfig picks (loaded only then), as is any other family. Main thread
/// only (its rasteriser's workers keep their own faces).
class FontCache {
public:
    static FontCache& Get();

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The face for a fontconfig pattern ("" is the default chain; a named family goes in front of it).
    /// Null when no font can be opened at all (logged once).
    [[nodiscard]] const FontFace* Face(const std::string& family, int pixelSize, FontStyle style);

    /// The file for a pattern: the default chain's fonts at their usual places (UsualFile), else the one
    /// fontconfig matches; "" when there is none.
    [[nodiscard]] static std::string MatchFile(const std::string& pattern);
    /// The default chain's font for ":lang=ja" or "DejaVu Sans" where its package puts it (no lookup), or "".
    [[nodiscard]] static std::string UsualFile(const std::string& pattern);
    /// Sets fontconfig up (loading it first), as a lookup that needs it would.
    static void SetUpLookup();

    /// Fontconfig setting itself up on `warmUp` (WarmUpFontLookup) while the app starts: the first lookup joins
    /// it first, so that fontconfig is never set up and asked on two threads at once.
    void JoinBeforeLookup(std::thread warmUp);
    /// Waits for a warm-up still running (before the app ends: a thread must not outlive it).
    void JoinWarmUp();

    /// Closes every font (faces handed out before are invalid afterwards).
    void Clear();
    /// Lets go of the rasterised glyphs of every face once they take more than `bytes`.
    void TrimGlyphs(std::size_t bytes);
    /// Nanoseconds spent rasterising glyphs on the calling thread since creation (workers' time inside).
    [[nodiscard]] std::uint64_t GlyphNs() const;

private:
    using FaceKey = std::tuple<std::string, int, FontStyle>;
    using FontKey = std::tuple<std::string, FontStyle>;

    [[nodiscard]] const std::vector<std::string>& FilesFor(const std::string& family);
    [[nodiscard]] SizedFont* Open(const std::string& file, int pixelSize, FontStyle style);

    std::unique_ptr<GlyphRasteriser> _rasteriser;
    std::thread _warmUp;
    bool _ttfReady = false;
    bool _reportedNoFont = false;
    std::map<std::string, std::vector<std::string>> _files; // pattern -> files, fallbacks last
    std::map<FontKey, std::unique_ptr<SizedFont>> _fonts;
    std::map<FaceKey, std::unique_ptr<FontFace>> _faces;
};

} // namespace engine
