// A picture's declared size is checked against a pixel budget before any decoder allocates for it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PictureBounds.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

using enginetest::TempDir;

namespace {

// Highest byte first, as PNG stores its sizes: 64 becomes 00 00 00 40. The braces build the string
// from a list of characters, so zero bytes are kept and do not end it.
std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// Lowest byte first, as in GIF and BMP headers: 20000 is 0x4E20 and becomes 20 4E. Higher bits are
// dropped.
std::string Le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// Highest byte first, for the JPEG header: 30000 is 0x7530 and becomes 75 30.
std::string Be16(std::uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

/// A real PNG of w x h pixels.
std::string Png(const TempDir& dir, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    // Each call with the same folder writes over this file; callers work on the returned bytes.
    const std::filesystem::path file = dir / "real.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return engine::ReadFile(file).value_or("");
}

/// The same file claiming another size in its header (its pixels are the old ones).
std::string Claiming(std::string png, std::uint32_t w, std::uint32_t h) {
    // Width and height sit at bytes 16 to 23, after the 8-byte signature and the header chunk's
    // length and type. The chunk's checksum is not renewed, so the result suits refusals, not
    // decoding. The input must hold at least 16 bytes, or replace throws.
    png.replace(16, 8, Be32(w) + Be32(h));
    return png;
}

// The attributes go into the root element as given, so a case can use units, percentages or a view
// box alone.
std::string Svg(const std::string& attributes, const std::string& body = "<rect width=\"4\" height=\"4\"/>") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

TEST(PictureBounds, EachFormatsDeclaredSizeIsCheckedBeforeDecoding) {
    TempDir dir;
    const std::string png = Png(dir, 64, 48);
    // A start marker, a 16-byte segment of filler (two bytes of length and 14 of 'J'), then the
    // start of a frame header with 8 bits a sample. The case adds height, width and the number of
    // components, so the size is found only by stepping over the first segment.
    const std::string jpegHead = "\xFF\xD8\xFF\xE0" + Be16(16) + std::string(14, 'J') + "\xFF\xC0" + Be16(17) + "\x08";
    std::string manyPoints = "<path d=\"M0 0";
    // Adds five bytes a turn until the path alone reaches the byte limit. The finished SVG is then
    // over it, although it declares a mere 100 x 100.
    while (manyPoints.size() < engine::MAX_SVG_BYTES)
        manyPoints += " L1 1";
    const struct {
        const char* name;
        std::string bytes;
        const char* problem; // part of the refusal, or "" when it decodes
    } cases[] = {
        {"a PNG of its true size", png, ""},
        {"a PNG claiming 30000 x 30000", Claiming(png, 30000, 30000), "declares 30000 x 30000 pixels"},
        {"a PNG claiming 20000 x 20000", Claiming(png, 20000, 20000), "declares 20000 x 20000 pixels"},
        {"a PNG claiming the largest sides", Claiming(png, 0xFFFFFFFF, 0xFFFFFFFF), "over the limit"},
        {"a PNG of no pixels", Claiming(png, 0, 48), "no pixels"},
        {"a JPEG claiming 30000 x 30000", jpegHead + Be16(30000) + Be16(30000) + "\x03", "declares 30000 x 30000"},
        {"a GIF claiming 20000 x 20000", "GIF89a" + Le16(20000) + Le16(20000) + std::string(8, '\0'),
         "declares 20000 x 20000"},
        {"a BMP claiming 20000 x 20000", "BM" + std::string(16, '\0') + Le16(20000) + Le16(0) + Le16(20000) + Le16(0),
         "declares 20000 x 20000"},
        {"an SVG of a screen", Svg("width=\"750\" height=\"1334\""), ""},
        {"an SVG in inches", Svg("width=\"10in\" height=\"10in\""), ""},
        {"an SVG declaring 20000 x 20000", Svg("width=\"20000\" height=\"20000\""), "declares 20000 x 20000"},
        {"an SVG sized by a large view box", Svg("viewBox=\"0 0 20000 20000\""), "declares 20000 x 20000"},
        {"an SVG of relative size", Svg("width=\"100%\" height=\"100%\""), "declares its size"},
        {"an SVG of a million points", Svg("width=\"100\" height=\"100\"", manyPoints + "\"/>"), "over the limit of"},
        {"text", "hello, world", "not a PNG, JPEG, GIF, BMP or SVG"},
        {"nothing", "", "no bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = engine::PictureProblem(c.bytes);
        // Just the cases expected to pass go on to the decoder; for the others the refusal text is
        // the whole result.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
            std::string error;
            SDL_Surface* surface = engine::DecodeBounded(c.bytes, engine::MAX_PICTURE_PIXELS, error);
            EXPECT_NE(surface, nullptr) << error;
            // Also reached when decoding failed, as SDL ignores a null surface here.
            SDL_FreeSurface(surface);
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // The picture has 64 * 48 = 3072 pixels, so a budget of 3071 is one too few and refuses a file
    // that passes under the default.
    EXPECT_NE(engine::PictureProblem(png, 64 * 48 - 1), "") << "a budget of its own is kept too";
}

// A picture of an --assets folder claiming a size past the budget is an empty picture with a warning, like a broken
// one; the run goes on.
TEST(PictureBounds, AnOverlayPictureClaimingTooMuchIsRefusedWithAWarning) {
    TempDir dir;
    // Written just to make the bundled folder exist.
    dir.Write("bundled/.keep", "");
    dir.Write("overlay/illust/stage/s1.png", Claiming(Png(dir, 8, 8), 30000, 30000));
    engine::Assets assets(dir / "bundled", dir / "overlay");
    const std::size_t from = engine::Log::Count();
    EXPECT_TRUE(assets.LoadPicture("illust/stage/s1")->Empty());
    EXPECT_TRUE(engine::Log::Contains("declares 30000 x 30000 pixels", from));
}

} // namespace
