/*
 * Breaks a string into lines, places its glyphs in raster pixels and draws them from shared glyph
 * pages. LaidOut is the centre: it caches one layout under a key of what affects it, and both Draw
 * and Rendered start from it. Draw copies glyphs one by one at the output's scale, while Rendered
 * bakes them into a single picture at a stepped scale. The measuring methods lay the text out anew
 * at scale 1, in canvas units, and leave the cache alone. As there is one cached layout, asking
 * for another scale can replace it.
 */
#include "engine/widgets/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

using engine::Text;

template <> struct engine::EnumNames<engine::TextAnchor> {
    static std::vector<std::pair<std::string, engine::TextAnchor>> Get() {
        using A = engine::TextAnchor;
        return {{"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
    }
};

template <> struct engine::EnumNames<engine::FontStyle> {
    static std::vector<std::pair<std::string, engine::FontStyle>> Get() {
        using S = engine::FontStyle;
        return {{"Normal", S::Normal}, {"Bold", S::Bold}, {"Italic", S::Italic}, {"BoldAndItalic", S::BoldAndItalic}};
    }
};

template <> struct engine::EnumNames<engine::HorizontalWrapMode> {
    static std::vector<std::pair<std::string, engine::HorizontalWrapMode>> Get() {
        return {{"Wrap", engine::HorizontalWrapMode::Wrap}, {"Overflow", engine::HorizontalWrapMode::Overflow}};
    }
};

template <> struct engine::EnumNames<engine::VerticalWrapMode> {
    static std::vector<std::pair<std::string, engine::VerticalWrapMode>> Get() {
        return {{"Truncate", engine::VerticalWrapMode::Truncate}, {"Overflow", engine::VerticalWrapMode::Overflow}};
    }
};

COMPONENT_CLASS(Text, b) {
    engine::Graphic::RegisterFields(b);
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
}

namespace engine {
namespace {

// Column and Row rely on the anchors being numbered row by row from UpperLeft: 5 gives column 2
// and row 1, which is MiddleRight.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Only coverage matters, so overlapping runs combine by taking the larger alpha.
void BlitCoverage(const Glyph& glyph, SDL_Surface* target, int left, int top) {
    for (int y = 0; y < glyph.height; ++y) {
        const int ty = top + y;
        // Rows and columns outside the surface are skipped, as a glyph may reach past the block's
        // edge.
        if (ty < 0 || ty >= target->h) continue;
        const std::uint8_t* row = glyph.page->Row(glyph.y + y) + glyph.x;
        auto* out = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(ty) * target->pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target->w) continue;
            // In RGBA32 alpha is the fourth byte of a pixel in memory, whatever the machine's byte
            // order.
            Uint8& dst = out[tx * 4 + 3];
            dst = std::max(dst, row[x]);
        }
    }
}

// Draws of one colour after which it counts as settled again.
constexpr int COLOUR_SETTLES_AFTER = 30;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

// Rounds up to the next half and to at least 1, so 1.2 becomes 1.5. Small changes of scale then
// reuse the same raster.
float Text::RasterScale(float pixelsPerUnit) { return std::max(1.0f, std::ceil(pixelsPerUnit * 2) / 2); }

const FontFace* Text::Face(float scale) const {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    return FontCache::Get().Face(font, pixels, fontStyle);
}

float Text::WrapWidth(float scale) const {
    // Zero stands for no wrapping, here and in LayOut.
    if (horizontalOverflow != HorizontalWrapMode::Wrap || !GetNode()) return 0;
    // A rect without width (not laid out yet) wraps nowhere rather than one character a line.
    return std::max(0.0f, GetNode()->Size().x * scale);
}

// Works in the pixels of the given face, so wrapWidth must be at the same scale as the face.
Text::Block Text::LayOut(const FontFace& face, float wrapWidth) const {
    std::u32string chars = TextLayout::DecodeUtf8(text);
    // Tabs are measured and drawn as single spaces.
    std::replace(chars.begin(), chars.end(), U'\t', U' ');
    Block block;
    for (auto& line : TextLayout::Break(chars, wrapWidth, [&face](char32_t c) { return face.Advance(c); })) {
        block.lines.push_back(std::move(line.text));
        block.widths.push_back(line.width);
    }
    // At least one pixel, which keeps KeyFor's matching division away from zero and the lines in
    // order even with a lineSpacing of 0.
    block.lineHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(face.lineSkip) * lineSpacing)));
    block.fontHeight = face.height;
    block.ascent = face.ascent;
    return block;
}

std::vector<std::string> Text::Lines() const {
    std::vector<std::string> out;
    if (const FontFace* face = Face(1)) {
        for (const auto& line : LayOut(*face, WrapWidth(1)).lines)
            out.push_back(TextLayout::EncodeUtf8(line));
    }
    return out;
}

float Text::PreferredWidth() const {
    const FontFace* face = Face(1);
    if (!face) return 0;
    // Laid out without wrapping, so the result does not depend on the node's present width.
    const Block block = LayOut(*face, 0);
    return block.widths.empty() ? 0 : *std::max_element(block.widths.begin(), block.widths.end());
}

float Text::PreferredHeight() const {
    const FontFace* face = Face(1);
    if (!face) return 0;
    const Block block = LayOut(*face, WrapWidth(1));
    if (block.lines.empty()) return 0;
    // The last line counts with its full font height, the others with the line step: three lines
    // with step 24 and height 22 need 2 * 24 + 22 = 70.
    return static_cast<float>((static_cast<int>(block.lines.size()) - 1) * block.lineHeight + block.fontHeight);
}

Text::Key Text::KeyFor(const FontFace& face, float scale) const {
    // Holds the column but not the row: the column shifts lines within the block, while the row
    // only matters when Draw places the whole block. The final -1 means no line limit.
    Key key{text,
            font,
            static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)),
            fontStyle,
            Column(alignment),
            lineSpacing,
            WrapWidth(scale),
            -1};
    // Must be the same formula as in LayOut, or the line limit would not match the lines' real
    // spacing.
    const int lineHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(face.lineSkip) * lineSpacing)));
    if (verticalOverflow == VerticalWrapMode::Truncate && GetNode()) {
        const float height = GetNode()->Size().y * scale;
        const auto fontHeight = static_cast<float>(face.height);
        // The reverse of the height sum in PreferredHeight. With height 22 and step 24, a rect of
        // 70 fits (70 - 22) / 24 + 1 = 3 lines, and one of 69 fits 2. A rect lower than a single
        // line shows none.
        key.maxLines =
            height < fontHeight ? 0 : static_cast<int>((height - fontHeight) / static_cast<float>(lineHeight)) + 1;
    }
    return key;
}

const Text::Laid& Text::LaidOut(float scale) {
    const FontFace* face = Face(scale);
    if (!face) {
        // Without a face the cache is dropped, so a later call tries again.
        _laid = {};
        _hasLaid = false;
        return _laid;
    }
    Key key = KeyFor(*face, scale);
    if (_hasLaid && key == _laid.key && _laid.face == face) {
        // Nearby scales can round to the same font size and give an equal key; the glyphs are kept
        // and only the scale is updated.
        _laid.scale = scale;
        return _laid;
    }
    _hasLaid = true;
    _laid = {};
    _laid.key = key;
    _laid.face = face;
    _laid.scale = scale;
    // The reset layout is already cached under its key, so empty text costs no further work.
    if (text.empty()) return _laid;
    ++_renderCount;

    // Every glyph the text adds is rasterised in one batch, before the layout measures them one by one.
    face->Prepare(TextLayout::DecodeUtf8(text));
    Block block = LayOut(*face, key.wrapWidth);
    // A limit of 0 removes all lines, and the check below then leaves the layout without glyphs.
    if (key.maxLines >= 0 && block.lines.size() > static_cast<std::size_t>(key.maxLines)) {
        block.lines.resize(static_cast<std::size_t>(key.maxLines));
        block.widths.resize(static_cast<std::size_t>(key.maxLines));
    }
    if (block.lines.empty()) return _laid;
    const float widest = *std::max_element(block.widths.begin(), block.widths.end());
    // The overhang adds room beyond the measured advances. It is taken off again for alignment
    // below, so lines are aligned by their advances alone.
    _laid.width = std::max(1, static_cast<int>(std::ceil(widest)) + face->overhang);
    _laid.height = std::max(1, (static_cast<int>(block.lines.size()) - 1) * block.lineHeight + block.fontHeight);
    _laid.empty = false;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const float room = static_cast<float>(_laid.width - face->overhang) - block.widths[i];
        // With 100 available and a line of 60, room is 40: the line starts at 0, 20 or 40 for
        // left, centre or right.
        float x = key.column == 0 ? 0 : key.column == 1 ? room / 2 : room;
        x = std::round(x);
        const int top = static_cast<int>(i) * block.lineHeight;
        for (char32_t c : block.lines[i]) {
            const Glyph& glyph = face->GlyphFor(c);
            // A glyph without a page has nothing to draw but still advances the pen, so its gap is
            // kept.
            if (glyph.page) _laid.glyphs.push_back({glyph, static_cast<int>(x) + glyph.left, top + glyph.top});
            x += face->Advance(c);
        }
    }
    return _laid;
}

std::shared_ptr<const Picture> Text::Rendered(float pixelsPerUnit) {
    const float scale = RasterScale(pixelsPerUnit);
    const Laid& laid = LaidOut(scale);
    _renderScale = scale;
    if (!laid.face || laid.empty) {
        _rendered.reset();
        _hasRendered = false;
        return nullptr;
    }
    // Compared by key, not by scale, so scales that lead to the same layout share one picture.
    if (_hasRendered && _renderedKey == laid.key) return _rendered;
    _renderedKey = laid.key;
    // Set before the surface exists: if creating it fails, null is returned until the key changes
    // or the layout becomes empty.
    _hasRendered = true;
    Picture::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, laid.width, laid.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return _rendered = nullptr;
    // White everywhere, coverage in alpha: filtering at the edges never pulls in a dark fringe.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    for (const Placed& placed : laid.glyphs)
        BlitCoverage(placed.glyph, surface.get(), placed.x, placed.y);
    _rendered = std::make_shared<const Picture>(std::move(surface));
    return _rendered;
}

Rect Text::CullRect() const {
    const Node* node = GetNode();
    if (!node) return {};
    Rect r = node->LocalRect();
    const bool wraps = horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncates = verticalOverflow == VerticalWrapMode::Truncate;
    // Wrapped and truncated text is taken to stay inside the rect, so the estimates below are
    // skipped.
    if (wraps && truncates) return r;
    // No character is wider or taller than two font sizes, and a string has at most as many as its bytes.
    const float reach = static_cast<float>(text.size() + 1) * static_cast<float>(fontSize) * 2;
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // Wrapped text could end up with one character a line, so its height is bounded by the
    // character count; otherwise only the line breaks in the text count.
    const float tall = wraps ? reach : lines * static_cast<float>(fontSize) * 2 * std::max(1.0f, lineSpacing);
    if (!truncates) {
        const int row = Row(alignment);
        const float grow = std::max(0.0f, tall - r.h);
        if (row == 0) r.y -= grow; // grows downwards from the top
        if (row == 1) r.y -= grow / 2;
        r.h += grow;
    }
    if (!wraps) {
        const int column = Column(alignment);
        // Nine bytes at font size 20 reach 10 * 40 = 400. In a rect 100 wide that grows it by 300,
        // and centred text moves the left edge by 150.
        const float grow = std::max(0.0f, reach - r.w);
        if (column == 1) r.x -= grow / 2;
        if (column == 2) r.x -= grow;
        r.w += grow;
    }
    return r;
}

void Text::Draw(Renderer& renderer, const Affine& world, float groupAlpha) {
    const Node* node = GetNode();
    if (!node) return;
    // Glyphs are rasterised at the output's own size, so that they are copied one to one.
    const float s = std::max(0.01f, renderer.PixelsPerUnit());
    const Laid& laid = LaidOut(s);
    if (!laid.face || laid.empty) return;
    // Back from raster pixels to canvas units. The overhang is part of this width.
    const float bw = static_cast<float>(laid.width) / s;
    const float bh = static_cast<float>(laid.height) / s;
    const Rect r = node->LocalRect();
    const int column = Column(alignment);
    const int row = Row(alignment);
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - bw) / 2 : r.x + r.w - bw;
    // The top edge of the block, with y pointing up. For a rect from 0 to 100 and a block 40 high,
    // the middle row gives 70, so the block spans 70 down to 30. A block larger than the rect
    // spills over according to its alignment.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + bh) / 2 : r.y + bh;
    // Whole raster pixels keep the glyphs sharp where the node is not scaled or rotated.
    x = std::round(x * s) / s;
    top = std::round(top * s) / s;
    const Color c = DrawColor();
    // Alpha is left out, so fading text does not count as changing colour.
    const std::uint32_t rgb = std::uint32_t{Byte(c.r)} << 16 | std::uint32_t{Byte(c.g)} << 8 | Byte(c.b);
    if (rgb != _drawnRgb) {
        // A change soon after the last one means the colour is being animated, and white pages
        // spare painting a page for each passing shade. A single change after a settled spell goes
        // straight to pages in the new colour.
        _colourMoving = _sameColourDraws < COLOUR_SETTLES_AFTER;
        _drawnRgb = rgb;
        _sameColourDraws = 0;
    } else if (_sameColourDraws < COLOUR_SETTLES_AFTER) {
        ++_sameColourDraws;
    } else {
        _colourMoving = false;
    }
    // Pages painted in the text's colour blend several times faster than white ones tinted as they are
    // copied; only the alpha is left to modulate.
    const std::uint32_t pageRgb = _colourMoving ? 0xFFFFFF : rgb;
    // The colour goes either into the page or into the tint, not both, or it would be multiplied
    // twice.
    const Color tint = _colourMoving ? Color{c.r, c.g, c.b, c.a * groupAlpha} : Color{1, 1, 1, c.a * groupAlpha};
    const GlyphPage* page = nullptr;
    const std::shared_ptr<const Picture>* picture = nullptr;
    for (const Placed& placed : laid.glyphs) {
        const Glyph& glyph = placed.glyph;
        // Neighbouring glyphs often share a page, so the tinted picture is fetched only when the
        // page changes.
        if (glyph.page.get() != page) {
            page = glyph.page.get();
            picture = &page->Tinted(pageRgb);
        }
        const float pw = static_cast<float>(page->Width());
        const float ph = static_cast<float>(page->Height());
        const float gw = static_cast<float>(glyph.width) / s;
        const float gh = static_cast<float>(glyph.height) / s;
        const float gx = x + static_cast<float>(placed.x) / s;
        // Glyph positions count down from the block's top, so they are subtracted.
        const float gy = top - static_cast<float>(placed.y) / s;
        // The glyph's part of the page as fractions: 32 pixels at x = 64 on a page 256 wide give
        // 0.25 and 0.125.
        const Rect uv{static_cast<float>(glyph.x) / pw, static_cast<float>(glyph.y) / ph,
                      static_cast<float>(glyph.width) / pw, static_cast<float>(glyph.height) / ph};
        // The rect is given by its lower left corner, hence the glyph height taken off its top.
        renderer.DrawPicture(*picture, {gx, gy - gh, gw, gh}, uv, world, tint);
    }
}

} // namespace engine
