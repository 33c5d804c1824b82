/*
 * Converts between UTF-8 bytes and code points. Next validates and decodes one character, Decode
 * repeats it to the end of the text, and Append is the encoding side that Encode calls per code
 * point. Both directions put U+FFFD in place of an invalid character, so bad input never fails.
 */
#include "engine/base/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

} // namespace

Utf8::Char Utf8::Next(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) return {lead, 1};
    std::size_t extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return {REPLACEMENT, 1};
    }
    // Keeps the loop below in bounds: a three-byte lead at offset 0 of a two-byte text gives 2 <=
    // 2 and is refused.
    if (text.size() - offset <= extra) return {REPLACEMENT, 1};
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[offset + k]);
        if (!IsContinuation(b)) return {REPLACEMENT, 1};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0 with one extra byte, below the 0x80 minimum, so it is refused.
    if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {REPLACEMENT, 1};
    return {cp, extra + 1};
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Char c = Next(text, i);
        out.push_back(c.codePoint);
        // Inside the text the length is at least 1, even for malformed bytes, so the loop ends.
        i += c.length;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    // Three bytes cover code points below 0x10000; longer ones take four and may make the string
    // grow.
    out.reserve(text.size() * 3);
    for (char32_t c : text)
        Append(out, c);
    return out;
}

} // namespace engine
