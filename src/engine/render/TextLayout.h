#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Line breaking for UI texts: lines end at "\n" and, when a width is given, wherever the next character
/// would overflow it. Breaks keep the Japanese line-breaking rules (closing punctuation, small kana and
/// the prolonged sound mark never start a line, opening brackets never end one) and do not split a Latin
/// word unless the word alone is wider than the line. Spaces at a wrapped line's end are dropped.
class TextLayout {
public:
    /// Horizontal advance of one character, in the caller's units.
    using AdvanceFn = std::function<float(char32_t)>;

    struct Line {
        std::u32string text;
        float width = 0;
    };

    /// maxWidth <= 0 wraps nowhere but at "\n". An empty text gives no lines.
    [[nodiscard]] static std::vector<Line> Break(std::u32string_view text, float maxWidth, const AdvanceFn& advance);

    /// Invalid UTF-8 sequences decode to U+FFFD, a byte each (Utf8::Next).
    [[nodiscard]] static std::u32string DecodeUtf8(std::string_view text);
    [[nodiscard]] static std::string EncodeUtf8(std::u32string_view text);

    [[nodiscard]] static bool CannotStartLine(char32_t c);
    [[nodiscard]] static bool CannotEndLine(char32_t c);
    /// Kana, ideographs, CJK and full-width punctuation: a line may break on either side of them.
    [[nodiscard]] static bool IsCjk(char32_t c);
    /// True when a wrapped line may end before text[index] (index > 0).
    [[nodiscard]] static bool CanBreakBefore(std::u32string_view text, std::size_t index);
};

} // namespace engine
