// The glyph cache rasterises with FreeType itself, in batches on worker threads; what it gives must be what
// SDL_ttf draws for the same font, size and style, pixel for pixel, placed the same, with the same advances.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::FontCache;
using engine::FontFace;
using engine::FontStyle;

// Kana, ideographs, full-width marks, Latin with descenders and overhangs, and a symbol only DejaVu has.
const std::u32string SAMPLE = U"謎解きの時間です。「犯人」はァー！？、gjfWAy@☺";

// Coverage by pixel relative to the pen at the line's top.
using Coverage = std::map<std::pair<int, int>, int>;

// SDL_ttf's surface for the glyph, where it lies, and the coverage in it.
Coverage FromSdlTtf(const FontFace& face, char32_t c, SDL_Rect& area) {
    Coverage out;
    TTF_Font* font = face.FontFor(c);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!drawn) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    const int left = TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0 && minx < 0 ? minx : 0;
    const int top = face.ascent - TTF_FontAscent(font);
    area = {left, top, argb->w, argb->h};
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if (const int a = static_cast<int>(row[x] >> 24)) out[{left + x, top + y}] = a;
        }
    }
    SDL_FreeSurface(argb);
    return out;
}

// SDL_ttf cuts off what a sheared glyph reaches past its advance box; only its area is compared.
Coverage FromCache(const engine::Glyph& glyph, const SDL_Rect& area) {
    Coverage out;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const SDL_Point p{glyph.left + x, glyph.top + y};
            if (!SDL_PointInRect(&p, &area)) continue;
            if (const int a = glyph.page->Row(glyph.y + y)[glyph.x + x]) out[{p.x, p.y}] = a;
        }
    }
    return out;
}

TEST(Glyphs, RasteriseAsSdlTtfDrawsInEveryStyleAndSize) {
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
        for (int size : {13, 30, 57}) {
            const FontFace* face = FontCache::Get().Face("", size, style);
            ASSERT_NE(face, nullptr);
            // One batch, large enough to be shared out to the workers.
            std::u32string batch = SAMPLE;
            for (char32_t c = 0x6000; c < 0x6040; ++c)
                batch += c;
            face->Prepare(batch);
            for (char32_t c : SAMPLE) {
                const std::string where = engine::TextLayout::EncodeUtf8(std::u32string(1, c)) + " style " +
                                          std::to_string(static_cast<int>(style)) + " size " + std::to_string(size);
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(face->metrics[face->IndexFor(c)]->At(size), c, &minx, &maxx, &miny, &maxy,
                                             &advance),
                          0);
                EXPECT_EQ(face->Advance(c), static_cast<float>(advance)) << where;
                const engine::Glyph& glyph = face->GlyphFor(c);
                ASSERT_NE(glyph.page, nullptr) << where;
                SDL_Rect area{};
                const Coverage expected = FromSdlTtf(*face, c, area);
                EXPECT_EQ(FromCache(glyph, area), expected) << where;
            }
        }
    }
}

TEST(Glyphs, ManyNewGlyphsComeInFewPagesAndBlanksInNone) {
    const FontFace* face = FontCache::Get().Face("", 23, FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    std::u32string ideographs;
    for (char32_t c = 0x5000; c < 0x5000 + 600; ++c)
        ideographs += c;
    face->Prepare(ideographs + U" \u3000");
    std::map<const engine::GlyphPage*, int> pages;
    for (char32_t c : ideographs)
        ++pages[face->GlyphFor(c).page.get()];
    EXPECT_LE(pages.size(), 2u);
    EXPECT_EQ(pages.count(nullptr), 0u);
    EXPECT_EQ(face->GlyphFor(U' ').page, nullptr);
    EXPECT_EQ(face->GlyphFor(0x3000).page, nullptr);
    EXPECT_GT(face->Advance(0x3000), 0);

    // Dropped glyphs leave the pages to whoever holds them.
    const engine::Glyph kept = face->GlyphFor(ideographs[0]);
    face->DropGlyphs();
    EXPECT_EQ(face->GlyphBytes(), 0u);
    ASSERT_NE(kept.page, nullptr);
    EXPECT_GT(kept.page->Bytes(), 0u);
}

// Every lane reads the font from one mapping: a mapping of its own each would count the megabytes of the pages it
// touched once more in the process's resident memory.
TEST(Glyphs, TheLanesShareOneMappingOfTheFontFile) {
    const FontFace* face = FontCache::Get().Face("", 37, FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    std::u32string ideographs;
    for (char32_t c = 0x7000; c < 0x7000 + 300; ++c)
        ideographs += c;
    face->Prepare(ideographs);
    const std::string file = std::filesystem::canonical(face->fonts.front()->file).string();
    std::ifstream maps("/proc/self/maps");
    int mappings = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0) ++mappings;
    }
    EXPECT_EQ(mappings, 1) << file;
}

TEST(Glyphs, TintedPagesCarryTheColourAndTheCoverage) {
    const FontFace* face = FontCache::Get().Face("", 40, FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    const engine::Glyph& glyph = face->GlyphFor(U'謎');
    ASSERT_NE(glyph.page, nullptr);
    const auto& red = glyph.page->Tinted(0xFF2010);
    EXPECT_EQ(&glyph.page->Tinted(0xFF2010), &red) << "a colour is made once";
    SDL_Surface* pixels = red->Surface();
    ASSERT_NE(pixels, nullptr);
    int lit = 0;
    for (int y = 0; y < glyph.height; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + (glyph.y + y) * pixels->pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const Uint8* p = row + (glyph.x + x) * 4;
            ASSERT_EQ(p[3], glyph.page->Row(glyph.y + y)[glyph.x + x]);
            if (p[3] == 0) continue;
            ++lit;
            EXPECT_EQ(p[0], 0xFF);
            EXPECT_EQ(p[1], 0x20);
            EXPECT_EQ(p[2], 0x10);
        }
    }
    EXPECT_GT(lit, 100);
    // Let go of after an upload, the pixels come back the same.
    const std::vector<Uint8> before(static_cast<Uint8*>(pixels->pixels),
                                    static_cast<Uint8*>(pixels->pixels) + pixels->pitch * pixels->h);
    red->Release();
    SDL_Surface* again = red->Surface();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<Uint8>(static_cast<Uint8*>(again->pixels),
                                 static_cast<Uint8*>(again->pixels) + again->pitch * again->h),
              before);
}

} // namespace

// Fontconfig is set up on a thread of its own while the app starts; the first lookup must not race it.
TEST(FontCache, TheFirstLookupWaitsForTheWarmUpToEnd) {
    engine::FontCache cache;
    std::atomic<bool> warmedUp{false};
    cache.JoinBeforeLookup(std::thread([&warmedUp] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        warmedUp = true;
    }));
    EXPECT_NE(cache.Face("", 20, engine::FontStyle::Normal), nullptr);
    EXPECT_TRUE(warmedUp);
}
