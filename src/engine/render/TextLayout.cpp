/*
 * Breaks text into lines no wider than a limit, measuring only through the advance function the
 * caller passes in. Break cuts the text at newlines and hands each non-empty paragraph to
 * BreakParagraph, which fills a line until a character overflows and then goes back to the last
 * place CanBreakBefore allowed. When a line has no such place, ForcedBreak cuts inside the word.
 * Both consult the same two punctuation tables.
 */
#include "engine/render/TextLayout.h"

#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Straight quotes stand only in this table, so they may end a line but not start one.
constexpr std::u32string_view NO_LINE_START =
    U"。、，．・：；？！‼⁇⁈⁉゛゜ヽヾゝゞ々〻ー－―～〜…‥"
    U"」』）〕］｝〉》】〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U",.!?:;)]}%'\"";
constexpr std::u32string_view NO_LINE_END = U"「『（〔［｛〈《【〘〖〝‘“｟«([{";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float Width(const std::vector<float>& widths, std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i)
        w += widths[i];
    return w;
}

// A break inside a word, for a line that has no proper break opportunity: the last character boundary
// before `overflow` that still keeps the punctuation rules, else `overflow` itself.
std::size_t ForcedBreak(std::u32string_view p, std::size_t lineStart, std::size_t overflow) {
    // The caller passes an overflow beyond lineStart, so the result is too and each line takes at
    // least one character.
    for (std::size_t j = overflow; j > lineStart; --j) {
        if (!TextLayout::CannotStartLine(p[j]) && !TextLayout::CannotEndLine(p[j - 1])) return j;
    }
    return overflow;
}

void BreakParagraph(std::u32string_view p, float maxWidth, const TextLayout::AdvanceFn& advance,
                    std::vector<TextLayout::Line>& out) {
    std::vector<float> widths(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        widths[i] = advance(p[i]);

    auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(p[to - 1]))
            --to;
        out.push_back({std::u32string(p.substr(from, to - from)), Width(widths, from, to)});
    };

    std::size_t lineStart = 0;
    // Without a positive width nothing wraps, and trailing spaces stay in the text and the width,
    // unlike in emit.
    if (maxWidth <= 0) {
        out.push_back({std::u32string(p), Width(widths, 0, p.size())});
        return;
    }
    while (true) {
        float x = 0;
        std::size_t lastBreak = 0;
        // 0 can mean "no overflow" because a real break lies after lineStart.
        std::size_t breakAt = 0;
        for (std::size_t i = lineStart; i < p.size(); ++i) {
            // Noted before the overflow test, so a break right before the overflowing character
            // counts. With advances of 10 and maxWidth 35, "ab cdef" overflows at c and breaks
            // there, giving "ab" (width 20); "cdef" then has no opportunity and is forced into
            // "cde" and "f".
            if (i > lineStart && TextLayout::CanBreakBefore(p, i)) lastBreak = i;
            // Spaces may hang past the edge; they are dropped at the break.
            if (i > lineStart && !IsSpace(p[i]) && x + widths[i] > maxWidth) {
                breakAt = lastBreak > lineStart ? lastBreak : ForcedBreak(p, lineStart, i);
                break;
            }
            x += widths[i];
        }
        if (breakAt == 0) {
            emit(lineStart, p.size());
            return;
        }
        emit(lineStart, breakAt);
        lineStart = breakAt;
        // Only a forced break can land on a space, as CanBreakBefore refuses one.
        while (lineStart < p.size() && IsSpace(p[lineStart]))
            ++lineStart;
        if (lineStart == p.size()) return;
    }
}

} // namespace

std::vector<TextLayout::Line> TextLayout::Break(std::u32string_view text, float maxWidth, const AdvanceFn& advance) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
        // Blank lines are kept: "a\n" gives two lines, the second empty.
        if (paragraph.empty()) {
            lines.push_back({});
        } else {
            BreakParagraph(paragraph, maxWidth, advance, lines);
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool TextLayout::CannotStartLine(char32_t c) { return NO_LINE_START.find(c) != std::u32string_view::npos; }

bool TextLayout::CannotEndLine(char32_t c) { return NO_LINE_END.find(c) != std::u32string_view::npos; }

// Hangul syllables (from U+AC00) fall outside these ranges, so Korean words break at spaces.
bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || // radicals, CJK punctuation, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

// The prohibitions come first, so even a space gives no break before "!".
bool TextLayout::CanBreakBefore(std::u32string_view text, std::size_t index) {
    if (index == 0 || index >= text.size()) return false;
    const char32_t prev = text[index - 1];
    const char32_t cur = text[index];
    if (IsSpace(cur) || CannotStartLine(cur) || CannotEndLine(prev)) return false;
    if (IsSpace(prev)) return true;
    return IsCjk(prev) || IsCjk(cur);
}

std::u32string TextLayout::DecodeUtf8(std::string_view text) { return Utf8::Decode(text); }

std::string TextLayout::EncodeUtf8(std::u32string_view text) { return Utf8::Encode(text); }

} // namespace engine
