// The answer rectangle, the tap conversion into illustration pixels, the per-section event names, the title
// card's stage label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/Section.h"
#include "core/GameProgress.h"
#include "engine/scene/Node.h"
#include "screens/common/PlayKit.h"
#include "screens/common/PlayTitleLayer.h"
#include "screens/play/PlayLayer.h"
#include "screens/play/StageSelectLayer.h"

namespace {

// Checks the numbers that lie between a tap and its judgement, and the texts made from stage and
// section numbers. The builder here makes a section whose answer rectangle is given by its centre
// and full size in picture pixels. Taps go from canvas points, with y up from the centre, to
// picture pixels, with y down from the top left, and are then compared with that rectangle. The
// later tests feed the same helpers with the ends of the int32 range and with unusable number
// formats.
Section Answer(int x, int y, int w, int h) {
    Section s;
    s.AnswerX = x;
    s.AnswerY = y;
    s.AnswerW = w;
    s.AnswerH = h;
    return s;
}

// Half of 41 is cut to 20, so around 100 the rectangle runs from 80 to 120 with both ends inside.
// A width of zero still leaves the centre column, x = 100 exactly. The tall case spans 150 ± 90
// and 700 ± 70, which puts its corners at (60, 630) and (240, 770).
TEST(PlayKit, TheAnswerRectangleIsInclusiveWithItsHalfSizesTruncated) {
    struct Case {
        const char* name;
        Section section;
        float x, y;
        bool inside;
    };
    // Comparisons with a value that is not a number are false, so a check that looks for "outside"
    // and accepts the rest would let it through; the last two cases forbid that.
    const float nan = std::nanf("");
    for (const Case& c : {
             Case{"41 wide: the left end", Answer(100, 100, 41, 41), 80.0f, 100, true},
             Case{"41 wide: the right end", Answer(100, 100, 41, 41), 120.0f, 100, true},
             Case{"41 wide: just left", Answer(100, 100, 41, 41), 79.99f, 100, false},
             Case{"41 wide: just right", Answer(100, 100, 41, 41), 120.01f, 100, false},
             Case{"zero width: the centre", Answer(100, 100, 0, 40), 100, 90, true},
             Case{"zero width: beside it", Answer(100, 100, 0, 40), 100.01f, 90, false},
             Case{"top left corner", Answer(150, 700, 180, 140), 60, 630, true},
             Case{"bottom right corner", Answer(150, 700, 180, 140), 240, 770, true},
             Case{"past the bottom edge", Answer(150, 700, 180, 140), 240, 770.5f, false},
             Case{"y outside, x inside", Answer(150, 700, 180, 140), 150, 600, false},
             Case{"x is not a number", Answer(100, 100, 41, 41), nan, 100, false},
             Case{"y is not a number", Answer(100, 100, 41, 41), 100, nan, false},
         }) {
        EXPECT_EQ(PlayKit::AnswerContains(c.section, {c.x, c.y}), c.inside) << c.name;
    }
}

// The pixel is the distance from the picture's top left corner, scaled by picture size over widget
// size. For the clue, the left edge is at -375 and the top at -37 + 500 = 463, so the point (-225,
// -167) gives 150 and 630. In the magnified case the centre is 375 and 500 units in, and doubling
// gives (750, 1000).
TEST(PlayKit, ACanvasPointMapsOntoThePixelsOfTheIllustrationItShows) {
    struct Case {
        const char* name;
        engine::Vec2 widgetSize;
        engine::Vec2 picture;
        engine::Vec2 canvas;
        engine::Vec2 pixel;
    };
    for (const Case& c : {
             // The standard play screen: a 750 x 1000 picture at its own size, 37 units below the centre.
             Case{"top left", {750, 1000}, {750, 1000}, {-375, 463}, {0, 0}},
             Case{"a clue", {750, 1000}, {750, 1000}, {-225, -167}, {150, 630}},
             Case{"bottom right", {750, 1000}, {750, 1000}, {375, -537}, {750, 1000}},
             // The same widget width over a picture twice as wide: half a unit a pixel.
             Case{"magnified", {750, 1000}, {1500, 2000}, {0, -37}, {750, 1000}},
             Case{"a 750 x 800 picture", {750, 800}, {750, 800}, {-375, 363}, {0, 0}},
         }) {
        engine::Node layer("PlayLayer");
        layer.SetSize({750, 1334});
        engine::Node* image = layer.CreateChild("StageImage");
        image->Rect().anchoredPosition = {0, -37};
        image->SetSize(c.widgetSize);
        const engine::Vec2 pixel = PlayKit::IllustrationPixel(*image, c.picture, c.canvas);
        EXPECT_FLOAT_EQ(pixel.x, c.pixel.x) << c.name;
        EXPECT_FLOAT_EQ(pixel.y, c.pixel.y) << c.name;
    }
}

// The pivot chosen for the zoom must keep the answer out of the enlarged view, and moving the
// pivot must not change which pixel a tap hits. Both halves are checked for the same answers.
TEST(PlayKit, TheTitleZoomLooksAwayFromTheClueAndAMovedPivotKeepsTapsOnTheirPixels) {
    struct Case {
        const char* name;
        Section answer;
    };
    const engine::Vec2 picture{750, 1000};
    for (const Case& c : {
             Case{"bottom left", Answer(150, 720, 180, 150)},
             Case{"top middle", Answer(375, 110, 190, 130)},
             Case{"just off the centre", Answer(470, 600, 120, 120)},
             Case{"right, tall", Answer(610, 560, 170, 300)},
             Case{"wide across the middle", Answer(375, 885, 300, 130)},
         }) {
        SCOPED_TRACE(c.name);
        const engine::Vec2 pivot = PlayKit::TitleFocus(c.answer, picture, 2);
        // At twice the size the view shows half of each axis, from pivot / 2 on (y up).
        const float viewX0 = pivot.x * picture.x / 2;
        // The view's top edge is half a picture above its bottom edge; subtracting from the height
        // turns it into a row counted from the top. A pivot of y 0 gives row 500, the lower half.
        const float viewY0 = picture.y - (pivot.y * picture.y / 2 + picture.y / 2); // in picture rows
        // Two rectangles are apart if they are separated on at least one axis, so either flag is
        // enough; touching edges count as apart.
        const bool apartX = viewX0 + picture.x / 2 <= static_cast<float>(c.answer.AnswerX - c.answer.AnswerW / 2) ||
                            viewX0 >= static_cast<float>(c.answer.AnswerX + c.answer.AnswerW / 2);
        const bool apartY = viewY0 + picture.y / 2 <= static_cast<float>(c.answer.AnswerY - c.answer.AnswerH / 2) ||
                            viewY0 >= static_cast<float>(c.answer.AnswerY + c.answer.AnswerH / 2);
        EXPECT_TRUE(apartX || apartY) << "pivot " << pivot.x << ", " << pivot.y;

        // The play screen moves the pivot there and makes up for it in the position: taps still land right.
        engine::Node layer("PlayLayer");
        layer.SetSize({750, 1334});
        engine::Node* image = layer.CreateChild("StageImage");
        image->SetSize(picture);
        image->Rect().pivot = pivot;
        // A pivot off the centre would shift the picture by that share of its size, so the
        // position adds the same amount. With a pivot of x 1 the right edge goes to 375, where it
        // was with a centred pivot, and the clue keeps its pixel (150, 630).
        image->Rect().anchoredPosition = {(pivot.x - 0.5f) * 750, -37 + (pivot.y - 0.5f) * 1000};
        const engine::Vec2 pixel = PlayKit::IllustrationPixel(*image, picture, {-225, -167});
        EXPECT_FLOAT_EQ(pixel.x, 150);
        EXPECT_FLOAT_EQ(pixel.y, 630);
    }
    EXPECT_EQ(PlayKit::TitleFocus(Answer(100, 100, 100, 100), picture, 1).x, 0.5f) << "no zoom, no move";
}

// The flow holds indices from zero, and the name adds one to both: stage 11, section 3 becomes
// 12_4.
TEST(PlayKit, EventNamesCountStagesAndSectionsFromOne) {
    struct Case {
        std::string prefix;
        int stageNumber;
        int section;
        std::string name;
    };
    for (const Case& c :
         {Case{"Play_", 0, 0, "Play_1_1"}, Case{"Clear_", 0, 1, "Clear_1_2"}, Case{"Miss_", 11, 3, "Miss_12_4"}}) {
        GameProgress game;
        game.Flow().Select(c.stageNumber, c.section);
        EXPECT_EQ(PlayKit::StageEventName(c.prefix, game), c.name);
    }
}

// Unlike the event names, the label writes the number it is given without adding one, and a third
// digit is kept, not cut.
TEST(PlayKit, TheTitleCardWritesTheStageNumberInAtLeastTwoDigits) {
    EXPECT_EQ(PlayTitleLayer::StageLabel("CASE", 7), "CASE07");
    EXPECT_EQ(PlayTitleLayer::StageLabel("CASE", 12), "CASE12");
    EXPECT_EQ(PlayTitleLayer::StageLabel("CASE", 123), "CASE123");
    EXPECT_EQ(PlayTitleLayer::StageLabel("", 1), "01");
}

constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t INT_MIN32 = std::numeric_limits<std::int32_t>::min();

// Content numbers at the ends of the int32 range reach every piece of arithmetic they feed without overflowing
// (the sanitizer build turns an overflow into a failure): the answer test, the debug rectangle, event names, the
// stage labels of the list and the title card.
TEST(ContentNumbers, TheEndsOfTheInt32RangeReachTheirArithmeticWithoutOverflow) {
    struct Case {
        const char* name;
        Section section;
        float x, y;
        bool inside;
    };
    // At the top end half the size is 1073741823, so the right edge is about 3.2e9, beyond int32,
    // and 2e9 must still be inside. The bottom end mirrors this with its left edge near -3.2e9.
    for (const Case& c : {
             Case{"everything at the top end", Answer(INT_MAX32, INT_MAX32, INT_MAX32, INT_MAX32), 2e9f, 2e9f, true},
             Case{"everything at the bottom end", Answer(INT_MIN32, INT_MIN32, INT_MAX32, INT_MAX32), -2e9f, -2e9f,
                  true},
             Case{"the bottom end with the bottom width", Answer(INT_MIN32, 0, INT_MIN32, 10), 0, 0, false},
             Case{"a small answer far off", Answer(INT_MIN32, INT_MAX32, 2, 2), 0, 0, false},
         }) {
        EXPECT_EQ(PlayKit::AnswerContains(c.section, {c.x, c.y}), c.inside) << c.name;
    }

    // At a magnification of 3 a plain product would reach about 6.4e9, so the bound requires the
    // results to be limited. It is 2147483648 because a float cannot hold the int32 maximum and
    // rounds it up to that.
    for (const std::int32_t end : {INT_MIN32, INT_MAX32}) {
        for (const float magnification : {0.5f, 1.0f, 3.0f}) {
            const PlayKit::AnswerFrame frame =
                PlayKit::DebugAnswerFrame(Answer(end, end, end, end), magnification, PlayLayer::DEBUG_ILLUST_HEIGHT);
            for (const float v : {frame.size.x, frame.size.y, frame.position.x, frame.position.y}) {
                EXPECT_TRUE(std::isfinite(v)) << end << " at " << magnification;
                EXPECT_LE(std::fabs(v), 2147483648.0f) << end << " at " << magnification;
            }
        }
    }
    // Half of the height 800 is 400, and 300 * 0.5 = 150 below it gives 250.
    EXPECT_EQ(PlayKit::DebugAnswerFrame(Answer(100, 300, 41, 40), 0.5f, 800).position.y, 250);

    // Adding one to the largest index must give 2147483648 and not wrap to a negative number.
    GameProgress game;
    game.Flow().Select(INT_MAX32, INT_MAX32);
    EXPECT_EQ(PlayKit::StageEventName("Clear_", game), "Clear_2147483648_2147483648");
    EXPECT_EQ(PlayTitleLayer::StageLabel("CASE", INT_MIN32), "CASE-2147483648");

    engine::Node list("StageSelectLayer");
    auto* layer = list.AddComponent<StageSelectLayer>();
    // The width counts digits without the sign, so -7 becomes -007. The lowest int32 has no
    // positive counterpart in its own type, which makes it the critical value for splitting off
    // the sign.
    layer->_stageIdStringType = "D3";
    EXPECT_EQ(layer->StageNumberText(INT_MIN32), "-2147483648");
    EXPECT_EQ(layer->StageNumberText(-7), "-007");
}

// A number format of the layout is bounded: a width no int32 needs, or one past what the parser reads, is a
// layout error and the number is written plain, never an abort or a string of gigabytes.
TEST(ContentNumbers, TheListsNumberFormatIsBoundedAndAnUnreadableOneIsALayoutError) {
    // Ten digits are the widest format accepted, as many as the largest int32 has, written either
    // as D10 or as zeros. One more in either form is refused.
    const struct {
        const char* format;
        const char* text; // of stage 42
        bool error;
    } cases[] = {
        {"", "42", false},   {"D3", "042", false},        {"d10", "0000000042", false}, {"000", "042", false},
        {"D11", "42", true}, {"D2000000000", "42", true}, {"D99999999999", "42", true}, {"00000000000", "42", true},
        {"X3", "42", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        engine::Node list("StageSelectLayer");
        auto* layer = list.AddComponent<StageSelectLayer>();
        layer->_stageIdStringType = c.format;
        // The log outlives a single case, so the search starts at the count taken before the call;
        // earlier messages cannot answer for this format.
        const std::size_t from = engine::Log::Count();
        EXPECT_EQ(layer->StageNumberText(42), c.text);
        EXPECT_EQ(engine::Log::Contains("_stageIdStringType \"" + std::string(c.format) + "\"", from), c.error);
    }
}

} // namespace
