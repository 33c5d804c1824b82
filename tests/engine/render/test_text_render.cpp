/*
 * Draws Text components into an offscreen scene and judges them by the pixels that come out, by
 * the lines they report and by how often they are laid out or uploaded. A test adds a text to the
 * canvas, changes it, calls scene.Frame() to draw, and measures the returned surface with
 * LitPixels. Coordinates are canvas units with the origin in the middle and y pointing up. A
 * change shows in the pixels and counters only after the next Frame().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/test_render_kit.h"
#include "engine/widgets/Text.h"

using engine::Color;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;
using render_test::Scene;

namespace {

// Canvas-unit bounds of the lit pixels (red above 100) in a canvas-space box; empty when nothing is lit.
struct Lit {
    int count = 0;
    // The bounds start inside out so that the first lit pixel replaces all four. They mean
    // something only when count is above 0.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// Takes one sample per canvas unit, from min up to but not including max.
Lit LitPixels(const SDL_Surface* frame, Vec2 min, Vec2 max) {
    Lit lit;
    for (int row = 0; static_cast<float>(row) < max.y - min.y; ++row) {
        for (int column = 0; static_cast<float>(column) < max.x - min.x; ++column) {
            const float x = min.x + static_cast<float>(column);
            const float y = min.y + static_cast<float>(row);
            // Only red is looked at, so a text must have enough red in its colour to be seen; a
            // pure blue or green one counts as unlit.
            if (render_test::PixelAt(frame, {x, y}).r <= 100) continue;
            ++lit.count;
            lit.left = std::min(lit.left, x);
            // A sample stands for the whole unit from x to x + 1, so a single lit one at -5 gives
            // left -5, right -4 and a width of 1.
            lit.right = std::max(lit.right, x + 1);
            lit.bottom = std::min(lit.bottom, y);
            lit.top = std::max(lit.top, y + 1);
        }
    }
    return lit;
}

class TextRender : public ::testing::Test {
protected:
    Scene scene;

    // Colour, alignment and overflow keep the defaults of Text; a test that depends on them sets
    // them itself.
    Text* AddText(const std::string& s, Vec2 center, Vec2 size, int fontSize = 40) {
        auto* t = Scene::AddNode(scene.canvas, "text", center, size)->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(TextRender, JapaneseTextLightsPixelsOnlyInsideItsRect) {
    Text* t = AddText("謎解きの時間です。", {0, 0}, {500, 100});
    t->color = Color{1, 0, 0, 1};
    const SDL_Surface* frame = scene.Frame();
    // The box is exactly the text's rect, 500 by 100 around the origin.
    const Lit inside = LitPixels(frame, {-250, -50}, {250, 50});
    EXPECT_GT(inside.count, 500);
    // Tinted, not white: the colour comes from the graphic.
    EXPECT_EQ(render_test::PixelAt(frame, {-375, 0}).g, 0);
    // The strips above and below start 10 units outside the rect, whose edges are at 50 and -50,
    // so glyph edges that spill over by less are tolerated.
    EXPECT_EQ(LitPixels(frame, {-375, 60}, {375, 200}).count, 0);
    EXPECT_EQ(LitPixels(frame, {-375, -200}, {375, -60}).count, 0);
}

TEST_F(TextRender, GlyphsTheJapaneseFontLacksComeFromTheFallback) {
    const engine::FontFace* face = engine::FontCache::Get().Face("", 40, engine::FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    ASSERT_GE(face->fonts.size(), 2u) << "a Japanese font and DejaVu Sans are expected";
    // Fonts are tried in order: index 0 serves what it has, and a character it lacks goes on to
    // index 1.
    EXPECT_EQ(face->FontFor(U'謎'), face->Font(0));
    EXPECT_EQ(face->FontFor(U'☺'), face->Font(1));

    // Choosing the right font is not enough, so the character is also drawn to show that the
    // fallback's glyph reaches the screen.
    AddText("☺", {0, 0}, {100, 100})->color = Color{1, 1, 1, 1};
    EXPECT_GT(LitPixels(scene.Frame(), {-50, -50}, {50, 50}).count, 100);
}

TEST_F(TextRender, AlignmentPlacesTheBlockInItsRect) {
    struct Case {
        TextAnchor anchor;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2}};
    // One Text serves all nine anchors, so each new alignment has to take effect on the very next
    // frame.
    Text* t = AddText("謎", {0, 0}, {400, 300});
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        const Lit lit = LitPixels(scene.Frame(), {-200, -150}, {200, 150});
        // Has to stop the test: with nothing lit the starting bounds average to 0, which would
        // pass as a centred glyph.
        ASSERT_GT(lit.count, 0) << static_cast<int>(c.anchor);
        const float cx = (lit.left + lit.right) / 2;
        const float cy = (lit.bottom + lit.top) / 2;
        // The glyph is 40 wide and the rect reaches from -200 to 200, so against the left edge its
        // centre is at -200 + 20 = -180. Vertically the top is 150, giving 150 - 20 = 130. The
        // tolerances allow for ink that does not fill its square.
        const float expectedX = c.column == 0 ? -180.0f : c.column == 1 ? 0.0f : 180.0f;
        const float expectedY = c.row == 0 ? 130.0f : c.row == 1 ? 0.0f : -130.0f;
        EXPECT_NEAR(cx, expectedX, 8) << "column of anchor " << static_cast<int>(c.anchor);
        EXPECT_NEAR(cy, expectedY, 10) << "row of anchor " << static_cast<int>(c.anchor);
    }
}

TEST_F(TextRender, StyledTextsAreMeasuredAsTheyAreDrawn) {
    Text* t = AddText("真夜中の推理ファイル", {0, 0}, {600, 100}, 54);
    t->alignment = TextAnchor::MiddleCenter;
    for (auto style : {engine::FontStyle::Normal, engine::FontStyle::Bold, engine::FontStyle::Italic}) {
        t->fontStyle = style;
        const Lit lit = LitPixels(scene.Frame(), {-300, -50}, {300, 50});
        ASSERT_GT(lit.count, 0);
        // A style measured at another width than it is drawn would push the block off centre.
        EXPECT_NEAR((lit.left + lit.right) / 2, 0, 4) << "style " << static_cast<int>(style);
        // Ten full-width characters of 54 make 540, which fits the 600 wide rect on one line.
        EXPECT_NEAR(lit.right - lit.left, 540, 12) << "style " << static_cast<int>(style);
    }
}

TEST_F(TextRender, WrappedLinesKeepTheBreakingRulesWithRealMetrics) {
    Text* t = AddText("「犯人は、この部屋にいる。」探偵はそう言った。ちょっと待って！　それはおかしい（と思う）。",
                      {0, 0}, {100, 600}, 30);
    // Widths run from 150 to 594. The text has 45 characters, about 1350 units at size 30, so it
    // needs at least two lines even at the widest.
    for (int width = 150; width <= 600; width += 37) {
        t->GetNode()->SetSize({static_cast<float>(width), 600});
        const auto lines = t->Lines();
        ASSERT_GT(lines.size(), 1u) << width;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Lines() gives UTF-8, so it is decoded first; front() and back() of the bytes would
            // be fragments of characters.
            const std::u32string line = engine::TextLayout::DecodeUtf8(lines[i]);
            ASSERT_FALSE(line.empty());
            // The first line starts where the text starts and the last ends where it ends, so
            // neither of those ends is a break the rules chose.
            if (i > 0) {
                EXPECT_FALSE(engine::TextLayout::CannotStartLine(line.front())) << width << ": " << lines[i];
            }
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(engine::TextLayout::CannotEndLine(line.back())) << width << ": " << lines[i];
            }
        }
    }
}

TEST_F(TextRender, RendersAgainOnlyWhenTheLayoutChanges) {
    Text* t = AddText("犯人はこの中にいる", {0, 0}, {300, 200});
    (void)scene.Frame();
    engine::Renderer& renderer = *scene.window.OffscreenRenderer();
    ASSERT_EQ(t->RenderCount(), 1);
    // Taken after the first frame, so the glyphs of the opening string are not part of the growth
    // checked below.
    const auto uploads = renderer.Textures().Uploads();

    struct Step {
        const char* what;
        std::function<void()> change;
        int renders; // expected total after the change
    };
    // The steps build on each other and the totals accumulate, so inserting or moving one shifts
    // the expected numbers after it. The vertical alignment step counts as vertical only because
    // the text is left aligned before it. The steps that resize change one dimension at a time:
    // 300 to 250 wide renders again, 200 to 100 high does not, and once wrapping is off, 250 to
    // 200 wide does not either.
    const Step steps[] = {
        {"nothing changed", [] {}, 1},
        {"colour",
         [t] {
             t->SetColor(Color{0, 1, 0, 1});
         },
         1},
        {"alpha", [t] { t->SetAlpha(0.5f); }, 1},
        {"vertical alignment", [t] { t->alignment = TextAnchor::LowerLeft; }, 1},
        {"position",
         [t] {
             t->GetNode()->Rect().anchoredPosition = {10, 20};
         },
         1},
        {"string", [t] { t->SetText("犯人は外にいる"); }, 2},
        {"font size", [t] { t->fontSize = 32; }, 3},
        {"style", [t] { t->fontStyle = engine::FontStyle::Bold; }, 4},
        {"horizontal alignment", [t] { t->alignment = TextAnchor::LowerCenter; }, 5},
        {"wrap width",
         [t] {
             t->GetNode()->SetSize({250, 200});
         },
         6},
        {"height, when not truncating",
         [t] {
             t->GetNode()->SetSize({250, 100});
         },
         6},
        {"no wrapping", [t] { t->horizontalOverflow = engine::HorizontalWrapMode::Overflow; }, 7},
        {"width, when not wrapping",
         [t] {
             t->GetNode()->SetSize({200, 100});
         },
         7},
    };
    for (const Step& s : steps) {
        s.change();
        (void)scene.Frame();
        EXPECT_EQ(t->RenderCount(), s.renders) << s.what;
    }
    // Textures are uploaded for glyphs never drawn before, never per frame or per string.
    EXPECT_GT(renderer.Textures().Uploads(), uploads);
    const auto drawn = renderer.Textures().Uploads();
    (void)scene.Frame();
    EXPECT_EQ(renderer.Textures().Uploads(), drawn);
    // Doubles the current string, which needs a new layout but no glyph that has not been drawn
    // already.
    t->SetText(std::string(t->GetText()).append(t->GetText()));
    (void)scene.Frame();
    EXPECT_EQ(renderer.Textures().Uploads(), drawn) << "a new string of glyphs drawn before";
}

TEST_F(TextRender, AColourThatKeepsChangingIsNotPaintedAnewEachFrame) {
    Text* t = AddText("犯人はこの中にいる", {0, 0}, {500, 100});
    t->color = Color{0, 0, 1, 1};
    (void)scene.Frame();
    engine::Renderer& renderer = *scene.window.OffscreenRenderer();
    // A tween: a new colour every frame, drawn right every time.
    std::uint64_t uploads = 0;
    for (int i = 0; i <= 10; ++i) {
        // Red climbs from 0.5 to 1. The lowest value is about 127 of 255, still above the limit of
        // 100 in LitPixels.
        t->color = Color{0.5f + static_cast<float>(i) / 20, 0, 0, 1};
        const Lit lit = LitPixels(scene.Frame(), {-250, -50}, {250, 50});
        EXPECT_GT(lit.count, 300) << i;
        // The first two frames of the tween may still upload; from the third on the count has to
        // stand still.
        if (i == 1) uploads = renderer.Textures().Uploads();
    }
    EXPECT_EQ(renderer.Textures().Uploads(), uploads);
    // Once it settles it is painted in its colour again, and looks the same (but for blending's rounding).
    std::vector<int> lit;
    // The colour now stays at full red for 40 frames, long enough for the text to be painted in
    // it, which shows as new uploads.
    for (int i = 0; i < 40; ++i)
        lit.push_back(LitPixels(scene.Frame(), {-250, -50}, {250, 50}).count);
    EXPECT_GT(renderer.Textures().Uploads(), uploads);
    // Integer division: a count of 1234 allows a difference of 12.
    EXPECT_NEAR(lit.front(), lit.back(), lit.front() / 100);
}

TEST_F(TextRender, ATextKeepsItsGlyphsWhenTheCacheLetsThemGo) {
    Text* t = AddText("謎解きの時間です。", {0, 0}, {500, 100});
    t->color = Color{1, 0, 0, 1};
    const int before = LitPixels(scene.Frame(), {-250, -50}, {250, 50}).count;
    // Keeps the comparison below from passing with two blank frames.
    ASSERT_GT(before, 500);
    engine::FontCache::Get().TrimGlyphs(0); // over any budget: every face drops its glyphs
    // Drawn again from the same layout.
    EXPECT_EQ(LitPixels(scene.Frame(), {-250, -50}, {250, 50}).count, before);
}

TEST_F(TextRender, TruncationLeavesOutLinesThatDoNotFit) {
    Text* t = AddText("一行目\n二行目\n三行目", {0, 0}, {300, 100});
    t->verticalOverflow = engine::VerticalWrapMode::Truncate;
    const auto truncated = t->Rendered(1);
    ASSERT_NE(truncated, nullptr);
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    const auto full = t->Rendered(1);
    ASSERT_NE(full, nullptr);
    // Three lines of 40 need at least 120, so in a height of 100 two remain. That is two thirds of
    // the full height, between the half and three quarters tested; one line alone would be a
    // third.
    EXPECT_LT(truncated->Height(), full->Height() * 3 / 4);
    EXPECT_GE(truncated->Height(), full->Height() / 2);
    // Below one line's height nothing fits at all.
    t->verticalOverflow = engine::VerticalWrapMode::Truncate;
    t->GetNode()->SetSize({300, 10});
    // When no line fits the result is null, not an empty picture, so callers have to check for it.
    EXPECT_EQ(t->Rendered(1), nullptr);
}

TEST_F(TextRender, PreferredSizeFollowsTheText) {
    Text* t = AddText("あいうえお", {0, 0}, {1000, 100}, 30);
    EXPECT_NEAR(t->PreferredWidth(), 150, 1); // five full-width characters of 30
    // Measured while all five characters share a line; the preferred height depends on the current
    // width of the rect.
    const float oneLine = t->PreferredHeight();
    t->GetNode()->SetSize({70, 100});
    // 70 units hold two characters of 30, so five split into 2, 2 and 1.
    EXPECT_EQ(t->Lines().size(), 3u);
    EXPECT_GT(t->PreferredHeight(), 2.5f * oneLine);
}

} // namespace
