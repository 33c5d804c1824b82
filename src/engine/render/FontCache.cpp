/*
 * Turns a font pattern, pixel size and style into a face that measures and rasterises characters,
 * remembering the files per pattern, the open fonts per file and style, and the faces per request.
 * A face picks the first of its fonts that has a character, sends characters it has not seen to
 * the shared rasteriser in one batch, and packs the results into coverage pages that are coloured
 * on demand. Faces hold plain pointers to the cache's fonts and rasteriser, so they must go before
 * those do. Their const methods fill mutable maps without a lock, which ties them to one thread.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/GlyphRasteriser.h"

namespace engine {
namespace {

// UsualFile compares these patterns literally and WarmUpFontLookup repeats them, so a change made
// here alone sends that lookup to fontconfig.
constexpr const char* JAPANESE_PATTERN = ":lang=ja";
constexpr const char* LATIN_PATTERN = "DejaVu Sans";
// Pages of a batch of glyphs: about square up to this width, cut where this tall. A page is one texture, so
// a text that draws a few of its glyphs uploads all of it: a megabyte at most.
constexpr int PAGE_MAX_WIDTH = 512;
constexpr int PAGE_MAX_HEIGHT = 512;
// Colours a page is kept in (a colour tween would otherwise pile them up).
constexpr std::size_t KEPT_TINTS = 4;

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

// Coverage starts at 0, so the gaps between glyphs and the ragged shelf ends stay transparent.
GlyphPage::GlyphPage(int width, int height)
    : _width(width), _height(height),
      _coverage(std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * height, 0)) {}

// The result refers to the front slot of _tints, so a later call with another colour changes what
// it refers to. Copy the pointer to keep a picture.
const std::shared_ptr<const Picture>& GlyphPage::Tinted(std::uint32_t rgb) const {
    for (std::size_t i = 0; i < _tints.size(); ++i) {
        if (_tints[i].first != rgb) continue;
        // A hit moves to the front and the ones before it shift back: A B C with a hit on C
        // becomes C A B. The last entry is thus the least recently used one.
        if (i > 0)
            std::rotate(_tints.begin(), _tints.begin() + static_cast<std::ptrdiff_t>(i),
                        _tints.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return _tints.front().second;
    }
    // The painter captures the coverage pointer and the sizes rather than the page itself, so a
    // picture can be painted again after its page is gone.
    auto paint = [coverage = std::shared_ptr<const std::vector<std::uint8_t>>(_coverage), w = _width, h = _height,
                  rgb]() -> Picture::SurfacePtr {
        Picture::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) return surface;
        const SDL_PixelFormat* format = surface->format;
        // The colour is the same for the whole page, so it is mapped once with alpha 0 and each
        // pixel only adds its coverage in the alpha bits. With rgb 0xFF8000 and coverage 128 a
        // pixel is red 255, green 128, blue 0, alpha 128.
        const Uint32 base = SDL_MapRGBA(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                        static_cast<Uint8>(rgb), 0);
        const Uint8 shift = format->Ashift;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = coverage->data() + static_cast<std::ptrdiff_t>(y) * w;
            // Surface rows are stepped by pitch, which may be more than four bytes times the
            // width.
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < w; ++x)
                out[x] = base | static_cast<Uint32>(in[x]) << shift;
        }
        return surface;
    };
    if (_tints.size() >= KEPT_TINTS) _tints.pop_back(); // holders keep theirs
    Picture::SurfacePtr pixels = paint();
    _tints.insert(_tints.begin(), {rgb, std::make_shared<const Picture>(std::move(pixels), std::move(paint))});
    return _tints.front().second;
}

// If the size cannot be set, size keeps its old value and the next call tries again. Other faces
// share this font, so a pointer got here is at the asked size only until At is called with another
// one.
TTF_Font* SizedFont::At(int pixelSize) {
    if (font && size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) size = pixelSize;
    return font;
}

// Whether a font has a character does not depend on its size, so the fonts are asked without
// switching them. The fallback to 0 is remembered as well.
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

// Control characters count as 0 and never reach the maps. For others a miss runs a batch of one,
// which also rasterises the glyph if it has ink.
float FontFace::Advance(char32_t c) const {
    if (c < 0x20) return 0;
    auto it = advances.find(c);
    if (it != advances.end()) return it->second;
    const char32_t one[1] = {c};
    Prepare({one, 1});
    it = advances.find(c);
    return it != advances.end() ? it->second : 0;
}

// Spaces get a blank entry here, since Prepare only makes glyphs for drawn characters. The
// reference survives later insertions into the map, but not DropGlyphs.
const Glyph& FontFace::GlyphFor(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    if (Drawn(c)) {
        const char32_t one[1] = {c};
        Prepare({one, 1});
        it = glyphs.find(c);
        if (it != glyphs.end()) return it->second;
    }
    return glyphs.emplace(c, Glyph{}).first->second;
}

void FontFace::Prepare(std::u32string_view chars) const {
    std::vector<GlyphJob> jobs;
    std::unordered_set<char32_t> queued;
    const bool bold = fonts.front()->style == FontStyle::Bold || fonts.front()->style == FontStyle::BoldAndItalic;
    const bool italic = fonts.front()->style == FontStyle::Italic || fonts.front()->style == FontStyle::BoldAndItalic;
    for (char32_t c : chars) {
        if (c < 0x20) continue;
        // Advances outlive DropGlyphs, so a letter may need its glyph again while its advance is
        // known. A space in the same state needs nothing and is skipped.
        const bool draw = Drawn(c) && !glyphs.contains(c);
        if (!draw && advances.contains(c)) continue;
        // A character repeated in the text gets one job: "AAB" queues two.
        if (!queued.insert(c).second) continue;
        GlyphJob job;
        job.file = &fonts[IndexFor(c)]->file;
        job.pixelSize = pixelSize;
        job.bold = bold;
        job.italic = italic;
        job.draw = draw;
        job.c = c;
        jobs.push_back(std::move(job));
    }
    if (jobs.empty() || !rasteriser) return;
    rasteriser->Run(jobs);
    // A failed job is stored with advance 0, and emplace leaves an advance already known as it
    // was.
    for (const GlyphJob& job : jobs)
        advances.emplace(job.c, job.ok ? static_cast<float>(job.advance) : 0.0f);
    Pack(jobs);
}

void FontFace::Pack(std::vector<GlyphJob>& jobs) const {
    // Shelves of glyphs from the tallest down, a pixel apart so that filtering never bleeds a neighbour in.
    std::vector<std::size_t> order;
    std::size_t area = 0;
    int widest = 1;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        GlyphJob& job = jobs[i];
        if (!job.draw) continue;
        glyphs.emplace(job.c, Glyph{}); // blank unless placed below
        if (job.width == 0 || job.height == 0) continue;
        order.push_back(i);
        // The area counts the spare pixel to the right of and below each glyph.
        area += static_cast<std::size_t>(job.width + 1) * static_cast<std::size_t>(job.height + 1);
        widest = std::max(widest, job.width + 1);
    }
    // With heights falling, the first glyph on a shelf sets its height and no later one makes it
    // grow.
    std::stable_sort(order.begin(), order.end(),
                     [&jobs](std::size_t a, std::size_t b) { return jobs[a].height > jobs[b].height; });
    // About square: a tenth wider than the area's side, for the ragged shelf ends.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.1) + 1;
    // A hundred glyphs of 19 x 19 take 100 * 20 * 20 = 40000, so side is 221: eleven fit on a
    // shelf, ten shelves are needed and the page is 221 x 199. Taking widest as the lower bound
    // lets a glyph wider than PAGE_MAX_WIDTH still fit.
    const int pageWidth = std::max(widest, std::min(side, PAGE_MAX_WIDTH));

    struct Spot {
        std::size_t job;
        int x, y;
    };
    std::size_t first = 0;
    while (first < order.size()) {
        std::vector<Spot> spots;
        int x = 0, y = 0, shelf = 0;
        std::size_t i = first;
        for (; i < order.size(); ++i) {
            const GlyphJob& job = jobs[order[i]];
            if (x + job.width > pageWidth) {
                x = 0;
                y += shelf + 1;
                shelf = 0;
            }
            // A glyph taller than the limit is accepted on an empty page. Without that test the
            // outer loop would never advance past it.
            if (y + job.height > PAGE_MAX_HEIGHT && !spots.empty()) break;
            spots.push_back({order[i], x, y});
            x += job.width + 1;
            shelf = std::max(shelf, job.height);
        }
        auto page = std::make_shared<GlyphPage>(pageWidth, y + shelf);
        for (const Spot& spot : spots) {
            const GlyphJob& job = jobs[spot.job];
            for (int row = 0; row < job.height; ++row)
                std::memcpy(page->Row(spot.y + row) + spot.x,
                            job.coverage.data() + static_cast<std::ptrdiff_t>(row) * job.width,
                            static_cast<std::size_t>(job.width));
            // This fills in the blank entry made above. Glyphs of one page share its ownership.
            Glyph& glyph = glyphs[job.c];
            glyph.page = page;
            glyph.x = spot.x;
            glyph.y = spot.y;
            glyph.width = job.width;
            glyph.height = job.height;
            glyph.left = job.left;
            // The drawing font's baseline is put on the primary font's.
            glyph.top = ascent - job.top;
        }
        // Only coverage is counted, not the tinted pictures made from it.
        glyphBytes += page->Bytes();
        first = i;
    }
}

// Advances and font choices stay, so text keeps its measurements and only the rasterising is
// repeated. References obtained from GlyphFor are invalid after this.
void FontFace::DropGlyphs() const {
    glyphs.clear();
    glyphBytes = 0;
}

std::uint64_t FontCache::GlyphNs() const { return _rasteriser->SpentNs(); }

// It is all or nothing: with a limit of 8 MB, two faces of 5 MB each are both emptied. Null
// entries are requests for which no font was found.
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
    // The same font files for every world, opened once per process.
    static FontCache cache;
    return cache;
}

FontCache::FontCache()
    : _rasteriser(std::make_unique<GlyphRasteriser>(GlyphRasteriser::WorkersFor(std::thread::hardware_concurrency()))) {
    _ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

// A std::thread destroyed while joinable ends the process, so the warm-up is joined first.
FontCache::~FontCache() {
    JoinWarmUp();
    Clear();
}

// Assigning over a joinable thread would end the process too, hence the join before the move.
void FontCache::JoinBeforeLookup(std::thread warmUp) {
    JoinWarmUp();
    _warmUp = std::move(warmUp);
}

void FontCache::JoinWarmUp() {
    if (_warmUp.joinable()) _warmUp.join();
}

// Faces point into _fonts, so they go first. The file lists are kept, and a face asked for later
// opens its fonts again without a new lookup.
void FontCache::Clear() {
    _faces.clear();
    _rasteriser->CloseFaces();
    for (auto& [key, font] : _fonts) {
        if (font->font) TTF_CloseFont(font->font);
    }
    _fonts.clear();
}

// The family's own file comes first and repeats are dropped: "DejaVu Sans" gives the Latin file,
// then the Japanese one, not the Latin one twice.
const std::vector<std::string>& FontCache::FilesFor(const std::string& family) {
    auto it = _files.find(family);
    if (it != _files.end()) return it->second;
    JoinWarmUp();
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

// The size matters only when the file is first opened. A font found in the map may be set to
// another size, so it is used through At.
SizedFont* FontCache::Open(const std::string& file, int pixelSize, FontStyle style) {
    FontKey key{file, style};
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second->font ? it->second.get() : nullptr;
    auto sized = std::make_unique<SizedFont>();
    sized->font = TTF_OpenFont(file.c_str(), pixelSize);
    sized->size = pixelSize;
    sized->file = file;
    sized->style = style;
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
    face->rasteriser = _rasteriser.get();
    for (const std::string& file : FilesFor(family)) {
        SizedFont* font = Open(file, pixelSize, style);
        // Both versions must open for the file to be used, which keeps fonts and metrics matched
        // index by index.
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
        // The null is remembered, so the same request returns at once until Clear.
        _faces.emplace(key, nullptr);
        return nullptr;
    }
    // Font(0) also sets the shared font to this face's size, which the metrics read below depend
    // on.
    TTF_Font* primary = face->Font(0);
    face->ascent = TTF_FontAscent(primary);
    face->height = TTF_FontHeight(primary);
    face->lineSkip = TTF_FontLineSkip(primary);
    // The overhang is the largest extra width of a styled sample over its plain form: 9 against 7
    // pixels gives 2. It never drops below 0.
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
