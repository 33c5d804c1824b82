#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Steps through UTF-8 text one character at a time. Every walk over UTF-8 bytes goes through here, so
/// that text layout, typed text and everything else agree on where characters begin and end.
///
/// Malformed input never stops a walk: a byte that does not begin a well-formed character (a stray
/// continuation byte, a sequence cut short, an overlong form, a surrogate, a value past U+10FFFF, a byte
/// that is never part of UTF-8) reads as U+FFFD one byte long, so the good character after it is kept.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    struct Char {
        char32_t codePoint = 0;
        std::size_t length = 0; // bytes; 0 only at or past the end of the text
    };

    /// The character that starts at byte `offset`.
    [[nodiscard]] static Char Next(std::string_view text, std::size_t offset);
    /// Byte length of the character at `offset` (0 at or past the end).
    [[nodiscard]] static std::size_t CharLength(std::string_view text, std::size_t offset) {
        return Next(text, offset).length;
    }
    /// Appends the encoding of a code point; surrogates and values past U+10FFFF append U+FFFD.
    static void Append(std::string& out, char32_t codePoint);

    [[nodiscard]] static std::u32string Decode(std::string_view text);
    [[nodiscard]] static std::string Encode(std::u32string_view text);
};

} // namespace engine
