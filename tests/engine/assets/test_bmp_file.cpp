#include "engine/TempDir.h"
#include "engine/assets/BmpFile.h"
#include "support/Files.h"

#include <SDL.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using enginetest::TempDir;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A w x h RGBA32 picture whose every pixel differs in every channel, alpha included.
Surface Pattern(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = static_cast<Uint8>(x * 37 + y);
            row[x * 4 + 1] = static_cast<Uint8>(y * 53 + x);
            row[x * 4 + 2] = static_cast<Uint8>(x * y + 7);
            row[x * 4 + 3] = static_cast<Uint8>(255 - x - y * 3);
        }
    }
    return s;
}

/// What SDL's own reader gives for the file, in RGBA32.
Surface SdlReads(const std::filesystem::path& file) {
    Surface read(SDL_LoadBMP(file.c_str()));
    if (!read) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

/// Pixel rows equal, row `y` of `a` against row `flip ? h-1-y : y` of `b`.
void ExpectSamePixels(const SDL_Surface& a, const SDL_Surface& b, bool flip = false) {
    ASSERT_EQ(a.format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(b.format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    for (int y = 0; y < a.h; ++y) {
        const int by = flip ? a.h - 1 - y : y;
        ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch,
                              static_cast<const Uint8*>(b.pixels) + static_cast<std::ptrdiff_t>(by) * b.pitch,
                              static_cast<std::size_t>(a.w) * 4),
                  0)
            << "row " << y;
    }
}

using testsupport::ReadAll;

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr std::size_t HEIGHT_AT = 22;
constexpr std::size_t WIDTH_AT = 18;

} // namespace

// The build's rasters are SDL_SaveBMP files: read quickly they must give exactly what SDL's reader gives.
TEST(BmpFile, ReadsWhatSdlWritesAsSdlReadsIt) {
    TempDir dir;
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {7, 5}, {64, 33}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::filesystem::path file = dir / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".bmp");
        Surface source = Pattern(w, h);
        ASSERT_EQ(SDL_SaveBMP(source.get(), file.c_str()), 0) << SDL_GetError();
        Surface fast(engine::LoadBmp(file));
        ASSERT_NE(fast, nullptr) << SDL_GetError();
        Surface expected = SdlReads(file);
        ASSERT_NE(expected, nullptr);
        ExpectSamePixels(*fast, *expected);
        ExpectSamePixels(*fast, *source);
    }
}

TEST(BmpFile, TopDownRowsStayInTheirOrder) {
    TempDir dir;
    const std::filesystem::path file = dir / "p.bmp";
    Surface source = Pattern(5, 4);
    ASSERT_EQ(SDL_SaveBMP(source.get(), file.c_str()), 0);
    // The same rows marked as coming top first: the picture reads upside down.
    std::string bytes = ReadAll(file);
    PutLe32(bytes, HEIGHT_AT, static_cast<std::uint32_t>(-4));
    const std::filesystem::path flipped = dir.Write("flipped.bmp", bytes);
    Surface fast(engine::LoadBmp(flipped));
    ASSERT_NE(fast, nullptr);
    ExpectSamePixels(*fast, *source, true);
}

// Whatever the fast reader does not take goes to SDL's; broken files give nothing, never a crash or a huge
// allocation.
TEST(BmpFile, OtherOrBrokenFilesGoToSdlsReader) {
    TempDir dir;
    const std::filesystem::path file = dir / "p.bmp";
    Surface source = Pattern(6, 3);
    ASSERT_EQ(SDL_SaveBMP(source.get(), file.c_str()), 0);
    const std::string good = ReadAll(file);

    // Without alpha (24 bits a pixel) it is SDL's.
    Surface rgb(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGB24, 0));
    const std::filesystem::path rgbFile = dir / "rgb.bmp";
    ASSERT_EQ(SDL_SaveBMP(rgb.get(), rgbFile.c_str()), 0);
    Surface viaSdl(engine::LoadBmp(rgbFile));
    ASSERT_NE(viaSdl, nullptr);
    Surface asRgba(SDL_ConvertSurfaceFormat(viaSdl.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Surface expected = SdlReads(rgbFile);
    ExpectSamePixels(*asRgba, *expected);

    struct Broken {
        const char* name;
        std::string bytes;
    };
    std::string huge = good;
    PutLe32(huge, WIDTH_AT, 16000);
    PutLe32(huge, HEIGHT_AT, 16000);
    std::string zeroWidth = good;
    PutLe32(zeroWidth, WIDTH_AT, 0);
    const Broken broken[] = {
        {"pixels cut short", good.substr(0, good.size() - 10)},
        {"header cut short", good.substr(0, 30)},
        {"a size far beyond the file", huge},
        {"no width", zeroWidth},
        {"not a bitmap", "GIF89a" + good.substr(6)},
        {"empty", ""},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        Surface read(engine::LoadBmp(dir.Write(std::string(b.name) + ".bmp", b.bytes)));
        EXPECT_EQ(read, nullptr);
    }
    EXPECT_EQ(Surface(engine::LoadBmp(dir / "missing.bmp")), nullptr);
}
