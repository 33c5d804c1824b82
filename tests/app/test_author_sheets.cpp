/*
 * Draws the miss map and the contact sheet for a small two-section document, loads the PNGs back
 * and samples pixels to see that the colours fall where the layout arithmetic puts them. The first
 * two tests call AuthorSheets directly on FixtureEdition and take an empty returned string as
 * success. The last goes through the program's command line, and also gives it a document that
 * cannot be parsed.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "app/AuthorSheets.h"
#include "app/ToolRun.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"

namespace {

// Two sections over the 750 x 1000 fixture picture, the answer 160 x 160 at its centre, one decoy at (100, 900).
const char* DOCUMENT = R"({"status": {}, "status_android": {}, "data": [{"stageId": 1, "section": [
    {"sectionId": 1, "illust": "room.png", "question": "一行目\n二行目", "answer_x": 375, "answer_y": 500,
     "answer_w": 160, "answer_h": 160, "decoys": [{"x": 100, "y": 900, "why": "影"}]},
    {"sectionId": 2, "illust": "room.png", "question": "どこ？", "answer_x": 375, "answer_y": 500,
     "answer_w": 160, "answer_h": 160}]}]})";

AuthorTools::Edition FixtureEdition() {
    AuthorTools::Edition e;
    e.assets = std::make_unique<engine::Assets>(std::filesystem::path(MYSTERY_FIXTURES) / "lint/assets");
    e.label = "doc.json";
    e.document = DOCUMENT;
    return e;
}

// A decoded picture for sampling. The surface is null when the file cannot be loaded, so a test
// has to check it before calling At, and x and y must lie inside the picture.
struct Png {
    engine::Picture::SurfacePtr surface;
    explicit Png(const std::filesystem::path& file) : surface(IMG_Load(file.string().c_str())) {
        // RGBA32 puts the bytes in the order R, G, B, A on either endianness, which At relies on
        // when it reads four bytes a pixel.
        if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    [[nodiscard]] SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace

TEST(AuthorSheets, TheMissMapShowsWhereTheGameSaysRight) {
    enginetest::TempDir dir;
    ASSERT_EQ(AuthorSheets::MissMap(FixtureEdition(), dir / "miss.png"), "");
    const Png png(dir / "miss.png");
    ASSERT_TRUE(png.surface);
    // Tiles of 375 x 500 (half size) four to a row, the first at (16, 50): a tap every 10 pixels from 5.
    EXPECT_EQ(png.surface->w, 16 + 4 * (375 + 16));
    // Takes picture pixels and halves them: (375, 505) becomes (187, 252) on the tile, which is
    // (203, 302) on the sheet.
    const auto tile = [&](int px, int py) { return png.At(16 + px / 2, 50 + py / 2); };
    // The answer covers x 295 to 455 and y 420 to 580. The edge probes sit 5 to 15 pixels to
    // either side of a border, at coordinates ending in 5 like the map's own taps.
    const struct {
        const char* name;
        int px, py;
        bool right;
    } taps[] = {
        {"centre", 375, 505, true},
        {"inside the left edge", 305, 505, true},
        {"past the left edge", 285, 505, false},
        {"inside the bottom edge", 375, 565, true},
        {"past the bottom edge", 375, 585, false},
        {"a corner of the picture", 5, 5, false},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.name);
        const SDL_Color c = tile(t.px, t.py);
        if (t.right) {
            EXPECT_GT(c.g, c.r + 60);
        } else {
            EXPECT_GT(c.r, c.g + 30);
        }
    }
    // The decoy's ring, magenta, 7 tile pixels from its centre.
    const SDL_Color ring = png.At(16 + 50 + 7, 50 + 450);
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.b, 200);
    EXPECT_LT(ring.g, 150);
}

TEST(AuthorSheets, TheContactSheetDrawsEachSectionWithItsRectangle) {
    enginetest::TempDir dir;
    ASSERT_EQ(AuthorSheets::ContactSheet(FixtureEdition(), dir / "sheet.png"), "");
    const Png png(dir / "sheet.png");
    ASSERT_TRUE(png.surface);
    // Six thumbnails of 240 x 320 to a row under captions of 52; the picture at 0.32 of its size.
    EXPECT_EQ(png.surface->w, 16 + 6 * (240 + 16));
    EXPECT_EQ(png.surface->h, 16 + 52 + 320 + 16);
    for (int tile = 0; tile < 2; ++tile) {
        SCOPED_TRACE(tile);
        const int x0 = 16 + tile * 256, y0 = 68;
        // The left edge, 295 x 0.32, is 94.4, so column 93 has to fall within the drawn line. Row
        // 160 is the answer's middle, 500 x 0.32.
        const SDL_Color edge = png.At(x0 + 94 - 1, y0 + 160); // the rectangle's left edge, x 295
        EXPECT_GT(edge.r, 200);
        EXPECT_GT(edge.g, 180);
        EXPECT_LT(edge.b, 80);
        // 60 / 0.32 is about 187 in the picture, above and left of the rectangle, so the outline
        // does not reach this pixel.
        const SDL_Color inside = png.At(x0 + 60, y0 + 60); // the picture's plain background
        EXPECT_NEAR(inside.r, 0x44, 12);
        EXPECT_NEAR(inside.b, 0x55, 12);
    }
    // The caption rows hold text: light pixels over the dark paper.
    int light = 0;
    // These rows and columns are the first thumbnail's caption, 240 x 52 or 12480 pixels. Asking
    // for just over 100 light ones proves there is text without depending on the font's shapes.
    for (int y = 16; y < 68; ++y) {
        for (int x = 16; x < 256; ++x)
            light += png.At(x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 100);
}

TEST(AuthorSheets, TheCommandWritesBothSheets) {
    enginetest::TempDir dir;
    const std::filesystem::path doc = dir.Write("doc.json", DOCUMENT);
    const apptest::ToolRun run = apptest::RunProgram(
        "--assets '" + std::string(MYSTERY_FIXTURES) + "/lint/assets' --content 'file://" + doc.string() +
            "' --miss-map '" + (dir / "m.png").string() + "' --contact-sheet '" + (dir / "c.png").string() + "'",
        dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Png(dir / "m.png").surface);
    EXPECT_TRUE(Png(dir / "c.png").surface);
    // A lone bracket is not complete JSON. The command must fail without leaving a sheet behind,
    // hence the check that x.png does not exist.
    const apptest::ToolRun broken = apptest::RunProgram("--content 'file://" + dir.Write("bad.json", "[").string() +
                                                            "' --miss-map '" + (dir / "x.png").string() + "'",
                                                        dir);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("the document is unreadable"), std::string::npos) << broken.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}
