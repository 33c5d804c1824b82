#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Picture;
struct FontFace;

/// Where a text block sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// Wrap: lines break at the rect's width. Overflow: only at "\n".
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate: lines that do not fit the rect's height are left out. Overflow: they run past it.
enum class VerticalWrapMode { Truncate, Overflow };

/// UTF-8 text (Japanese included) in the fonts of FontCache, wrapped with Japanese line-breaking rules.
/// The text is laid out once into glyphs placed in a block and drawn glyph by glyph from the face's glyph
/// pages, painted in the text's colour: a change of alpha costs nothing, one of colour a page painted anew
/// (a colour that keeps changing is tinted as it is drawn instead), a new string costs only the glyphs not
/// drawn before, and a text typed one character at a time one glyph a character. It is laid out
/// again only when the string, font, size, style, alignment, line spacing, wrap width (or, when truncating,
/// the height) or the output resolution changes. Glyphs are rasterised at the output's own pixel size.
class Text : public Graphic {
public:
    // Layout fields ("text", "fontSize", "font", "fontStyle", "alignment", "lineSpacing",
    // "horizontalOverflow", "verticalOverflow", and "color", "raycastTarget").
    std::string text;
    int fontSize = 30; // canvas units
    std::string font;  // a fontconfig pattern put in front of the default fonts; "" for the defaults
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    void SetText(std::string value) { text = std::move(value); }
    [[nodiscard]] const std::string& GetText() const { return text; }

    /// The lines as laid out in the node's rect now (UTF-8), before truncation.
    [[nodiscard]] std::vector<std::string> Lines() const;
    /// Width of the widest line with no wrapping, and height of the lines wrapped at the rect's width, in
    /// canvas units.
    [[nodiscard]] float PreferredWidth() const;
    [[nodiscard]] float PreferredHeight() const;

    /// The block as one picture for an output of pixelsPerUnit (rounded up to half steps, at least 1); null
    /// when there is nothing to draw. Made from the same layout and glyphs that drawing uses.
    [[nodiscard]] std::shared_ptr<const Picture> Rendered(float pixelsPerUnit);
    /// How many times this text was laid out (not drawn) so far.
    [[nodiscard]] int RenderCount() const { return _renderCount; }

    void Draw(Renderer& renderer, const Affine& world, float groupAlpha) override;
    /// The rect, widened on the sides where lines may run past it (no wrapping, no truncation) by as far as
    /// the string could reach; no layout is needed to know it.
    [[nodiscard]] Rect CullRect() const override;

private:
    struct Key {
        std::string text;
        std::string font;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int column = 0; // 0 left, 1 centre, 2 right
        float lineSpacing = 1;
        float wrapWidth = 0; // pixels; 0 for no wrapping
        int maxLines = -1;   // -1 for no limit
        bool operator==(const Key&) const = default;
    };
    struct Block {
        std::vector<std::u32string> lines;
        std::vector<float> widths;
        int lineHeight = 0; // pixels between line tops
        int fontHeight = 0;
        int ascent = 0;
    };

    /// A laid-out block: glyphs at pixel positions from its top left. The glyph is a copy, so the block keeps
    /// its pages when the face lets its glyphs go.
    struct Placed {
        Glyph glyph;
        int x = 0, y = 0;
    };
    struct Laid {
        Key key;
        const FontFace* face = nullptr;
        std::vector<Placed> glyphs;
        int width = 0, height = 0; // pixels
        float scale = 1;           // pixels per canvas unit it was laid out for
        bool empty = true;
    };

    Laid _laid;
    bool _hasLaid = false;
    std::shared_ptr<const Picture> _rendered;
    Key _renderedKey;
    bool _hasRendered = false;
    float _renderScale = 1;
    int _renderCount = 0;
    // The colour last drawn in and for how many draws it has held: a colour that keeps moving (a tween) is
    // drawn from white pages tinted as they are copied, rather than a page painted anew each frame.
    std::uint32_t _drawnRgb = 0;
    int _sameColourDraws = 1 << 20;
    bool _colourMoving = false;

    /// The layout at `scale` pixels per unit (exact, or the block's half steps), made when its key changed.
    const Laid& LaidOut(float scale);
    [[nodiscard]] Key KeyFor(const FontFace& face, float scale) const;

    [[nodiscard]] static float RasterScale(float pixelsPerUnit);
    [[nodiscard]] const FontFace* Face(float scale) const;
    /// Lines laid out at a raster scale; wrapWidth in pixels (0: none).
    [[nodiscard]] Block LayOut(const FontFace& face, float wrapWidth) const;
    [[nodiscard]] float WrapWidth(float scale) const;
};

} // namespace engine
