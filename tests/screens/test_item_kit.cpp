// The item screens' rules that need no screen: which slot shows which item, the markers, the judgements, the
// content errors; and the screenshot's block and encoding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "content/Section.h"
#include "engine/assets/Assets.h"
#include "screens/common/ScreenShot.h"
#include "screens/modes/ItemKit.h"

namespace {

// Checks the item screens' static rules and the screenshot helper against tables of cases. The
// builder here makes the section that the item tests start from: five item names, where an empty
// one stands for an item the section lacks, and the number of the right one. The screenshot tests
// first check where the block lies for several picture sizes, then crop a drawn picture, encode it
// and decode it again. The tests share no state, so they can run in any order.
Section Items(const char* a, const char* b, const char* c, const char* d, const char* e, int correct = 1) {
    Section s;
    s.ItemImage1st = a;
    s.ItemImage2nd = b;
    s.ItemImage3rd = c;
    s.ItemImage4th = d;
    s.ItemImage5th = e;
    s.CorrectNumber = correct;
    return s;
}

// A missing second item is enough to make a section a one-item section: with a, nothing, c, d, e
// the slots show a in the fifth and drop c to e.
TEST(ItemKit, SlotsShowTheItemsASectionHasAndOneItemAloneInTheFifth) {
    struct Case {
        const char* name;
        Section section;
        std::array<std::string, 5> slots;
    };
    for (const Case& c : {
             Case{"five items", Items("a", "b", "c", "d", "e"), {"a", "b", "c", "d", "e"}},
             Case{"three items: the last two hidden", Items("a", "b", "c", "", ""), {"a", "b", "c", "", ""}},
             Case{"one item, the rest ignored", Items("a", "", "c", "d", "e"), {"", "", "", "", "a"}},
             Case{"one item alone", Items("fuse.png", "", "", "", ""), {"", "", "", "", "fuse.png"}},
         }) {
        EXPECT_EQ(ItemKit::SlotItems(c.section), c.slots) << c.name;
    }
}

// Three markers stand 125 apart around -1, while a lone marker stands at exactly 0, so the shift
// by one must not be carried over to it.
TEST(ItemKit, MarkersOfThreeSectionsStandAtMinus126MinusOneAnd124) {
    EXPECT_FLOAT_EQ(ItemKit::MarkerX(0, 3), -126);
    EXPECT_FLOAT_EQ(ItemKit::MarkerX(1, 3), -1);
    EXPECT_FLOAT_EQ(ItemKit::MarkerX(2, 3), 124);
    EXPECT_FLOAT_EQ(ItemKit::MarkerX(0, 1), 0);
}

// Two conditions are combined here: the picked number must match, and if a location is asked the
// place must also lie in the rectangle. Around (100, 200) that is x from 80 to 120 and y from 170
// to 230, ends included, so 121 and 169 are each one unit outside.
TEST(ItemKit, TheItemAnswerNeedsTheRightItemAndWithALocationItsPlaceInTheRectangle) {
    Section s = Items("a", "b", "c", "", "", 2);
    s.AnswerX = 100;
    s.AnswerY = 200;
    s.AnswerW = 41; // half a width of 20
    s.AnswerH = 60;
    struct Case {
        const char* name;
        int picked;
        bool location;
        engine::Vec2 placed;
        bool right;
    };
    // A place that is not a number fails every ordered comparison, so the first case passes only
    // if the place is ignored when no location is asked.
    const float nan = std::nanf("");
    for (const Case& c : {
             Case{"right item, no location asked", 2, false, {nan, nan}, true},
             Case{"wrong item, no location asked", 1, false, {100, 200}, false},
             Case{"right item on the left edge", 2, true, {80, 200}, true},
             Case{"right item on the right edge", 2, true, {120, 230}, true},
             Case{"right item just past the right edge", 2, true, {121, 200}, false},
             Case{"right item outside, above", 2, true, {100, 169}, false},
             Case{"wrong item in the rectangle", 3, true, {100, 200}, false},
             Case{"nothing picked", -1, false, {100, 200}, false},
         }) {
        EXPECT_EQ(ItemKit::ItemAnswerRight(s, c.picked, c.location, c.placed), c.right) << c.name;
    }
}

// Equality alone does not make a tool right: -1 against -1 matches and is still refused, so a
// section with a number other than 1 or 2 has no right tool.
TEST(ItemKit, OnlyToolOneOrTwoCanBeRight) {
    struct Case {
        int correct;
        int tool;
        bool right;
    };
    for (const Case& c : {Case{2, 2, true}, Case{2, 1, false}, Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false},
                          Case{0, 2, false}, Case{3, 1, false}, Case{3, 2, false}, Case{-1, -1, false}}) {
        Section s;
        s.CorrectNumber = c.correct;
        EXPECT_EQ(ItemKit::ToolAnswerRight(s, c.tool), c.right) << "correct " << c.correct << ", tool " << c.tool;
    }
}

// An empty text means the number is fine. Numbers are those of the slots, so a lone item, though
// first in the section, must be named as 5 and not as 1.
TEST(ItemKit, TheContentErrorNamesTheSlotASingleItemSitsIn) {
    EXPECT_EQ(ItemKit::CorrectNumberProblem(Items("a", "b", "c", "", "", 3)), "");
    EXPECT_EQ(ItemKit::CorrectNumberProblem(Items("a", "", "", "", "", 5)), "");
    EXPECT_EQ(ItemKit::CorrectNumberProblem(Items("a", "", "", "", "", 1)),
              "names item 1, but a section with one item shows it alone in slot 5: it must be 5");
    EXPECT_EQ(ItemKit::CorrectNumberProblem(Items("a", "b", "", "", "", 4)),
              "names item 4, which the section does not have");
    Section tool;
    tool.CorrectNumber = 3;
    EXPECT_EQ(ItemKit::ToolNumberProblem(tool), "names tool 3; only 1 (tool A) or 2 (tool B) can be right");
}

// The block is centred across the width, x being half of what the side leaves free: (750 - 600) /
// 2 = 75. It is cut to the shorter edge if it would not fit, 750 in the tall window and 50 in the
// 100 x 50 picture.
TEST(ScreenShot, TheBlockGrowsWithTheScreenAndStaysInsideThePicture) {
    struct Case {
        const char* name;
        int width, height, screen;
        ScreenShot::Block block;
    };
    for (const Case& c : {
             Case{"the design size", 750, 1334, 1334, {75, 217, 600}},
             Case{"a tall window: the side shrinks to the width", 750, 1334, 2400, {0, 57, 750}},
             Case{"a tall phone picture", 1440, 3040, 3040, {95, 595, 1250}},
             Case{"a landscape window", 1920, 1080, 1080, {660, 90, 600}},
             Case{"a picture smaller than the side", 100, 50, 3000, {25, 0, 50}},
             Case{"no picture", 0, 0, 1334, {0, 0, 0}},
         }) {
        const ScreenShot::Block b = ScreenShot::CropFor(c.width, c.height, c.screen);
        EXPECT_EQ(b, c.block) << c.name << ": " << b.x << ", " << b.y << ", " << b.side;
        // The exact values are backed by the general rule, because the encoder returns nothing for
        // a block that reaches past the picture.
        if (b.side > 0) {
            EXPECT_GE(b.x, 0) << c.name;
            EXPECT_GE(b.y, 0) << c.name;
            EXPECT_LE(b.x + b.side, c.width) << c.name;
            EXPECT_LE(b.y + b.side, c.height) << c.name;
        }
    }
}

TEST(ScreenShot, TheBlockIsEncodedAsAPngOfItsSizeWithItsPixels) {
    engine::Picture::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    SDL_Rect red{10, 5, 10, 10};
    SDL_FillRect(surface.get(), &red, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    // The picture takes over the surface here, so the drawing has to be finished before this line.
    const engine::Picture frame(std::move(surface));

    // The block starts on the red square's corner, away from the picture's origin: a crop that
    // ignored its offset would begin with blue.
    const std::string png = ScreenShot::EncodeBlock(frame, {10, 5, 20});
    ASSERT_FALSE(png.empty());
    // The last argument makes the loader close the memory stream; the stream reads straight from
    // the string, which must live until the load is done.
    SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 20);
    EXPECT_EQ(read->h, 20);
    // The decoded surface may have another pixel layout, and the lambda below reads whole 32-bit
    // pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    const auto pixel = [rgba](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        // The pitch counts bytes per row, so it is divided by 4 to step through the 32-bit pixels.
        SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &r, &g, &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{255, 0, 0}));   // the red square's corner
    EXPECT_EQ(pixel(15, 15), (std::array<int, 3>{0, 0, 255})); // blue beyond it
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);

    // From x 30 a side of 20 would end at 50, past the width of 40.
    EXPECT_TRUE(ScreenShot::EncodeBlock(frame, {30, 0, 20}).empty()) << "a block past the picture's edge";
    EXPECT_TRUE(ScreenShot::EncodeBlock(engine::Picture(), {0, 0, 10}).empty()) << "an empty picture";
}

} // namespace
