/*
 * Checks reading and writing UTF-8, above all on broken input. Next and CharLength look at one
 * character at an offset, while Decode, Append and Encode convert between bytes and code points.
 * The rule behind the cases is that a bad byte yields the replacement character and a length of
 * one, so a walk moves on and finds the next good character.
 */
#include "engine/base/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Utf8;

constexpr char32_t BAD = Utf8::REPLACEMENT;

TEST(Utf8, NextReadsOneCharacterAndItsLengthEvenFromBrokenBytes) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t offset;
        char32_t codePoint;
        std::size_t length;
    };
    // At or past the end the result is code point 0 with length 0, which sets it apart from broken
    // bytes. Overlong forms are refused although their bits make a value: C0 AF would come out as
    // 2F, the slash. ED A0 80 would be the surrogate D800, and F4 90 80 80 would be 110000, one
    // past the highest code point.
    const Case cases[] = {
        {"ASCII", "a", 0, U'a', 1},
        {"two bytes", "\xC3\xA9", 0, U'é', 2},
        {"three bytes (kana)", "あ", 0, U'あ', 3},
        {"four bytes (outside the BMP)", "\xF0\x9F\x98\x80", 0, U'\U0001F600', 4},
        {"the second character", "a謎", 1, U'謎', 3},
        {"the highest code point", "\xF4\x8F\xBF\xBF", 0, U'\U0010FFFF', 4},
        {"at the end", "ab", 2, 0, 0},
        {"past the end", "ab", 7, 0, 0},
        {"a stray continuation byte", "\x80z", 0, BAD, 1},
        {"in the middle of a character", "謎", 1, BAD, 1},
        {"a sequence cut short by the end", "\xE3\x81", 0, BAD, 1},
        {"a sequence cut short by ASCII", "\xE3\x81z", 0, BAD, 1},
        {"a lead byte followed by another lead byte", "\xE3\xE3\x81\x82", 0, BAD, 1},
        {"an overlong slash", "\xC0\xAF", 0, BAD, 1},
        {"an overlong three-byte form", "\xE0\x80\xAF", 0, BAD, 1},
        {"a surrogate", "\xED\xA0\x80", 0, BAD, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, BAD, 1},
        {"a byte never used in UTF-8", "\xFF", 0, BAD, 1},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", 0, BAD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8::Char got = Utf8::Next(c.text, c.offset);
        EXPECT_EQ(got.codePoint, c.codePoint);
        EXPECT_EQ(got.length, c.length);
        // CharLength must agree with Next, since callers step by either.
        EXPECT_EQ(Utf8::CharLength(c.text, c.offset), c.length);
    }
}

TEST(Utf8, AWalkKeepsEveryGoodCharacterAroundBrokenBytes) {
    // "謎" cut to its first two bytes, then a stray continuation byte, between good characters.
    const std::string text = "a\xE8\xAC"
                             "b\x80"
                             "謎";
    std::vector<std::string> steps;
    // Inside the text the length is at least one, so the loop always ends.
    for (std::size_t i = 0; i < text.size(); i += Utf8::CharLength(text, i))
        steps.push_back(text.substr(i, Utf8::CharLength(text, i)));
    // The cut character takes two steps, one for each of its bytes, and decodes to two
    // replacements.
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "\xE8", "\xAC", "b", "\x80", "謎"}));
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', BAD, BAD, U'b', BAD, U'謎'}));
}

TEST(Utf8, AppendEncodesEveryLengthAndReplacesWhatIsNoCharacter) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    // The values sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and
    // 10000. The last two are no characters and come out as EF BF BD, the bytes of U+FFFD.
    const Case cases[] = {
        {U'a', "a"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'é', "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'謎', "謎"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        std::string out;
        Utf8::Append(out, c.codePoint);
        EXPECT_EQ(out, c.bytes);
        // Surrogates and values past 10FFFF were replaced when written, so they cannot read back
        // as themselves.
        if (c.codePoint <= 0x10FFFF && (c.codePoint < 0xD800 || c.codePoint > 0xDFFF)) {
            EXPECT_EQ(Utf8::Next(out, 0).codePoint, c.codePoint) << "reads back";
        }
    }
    EXPECT_EQ(Utf8::Encode(U"謎a\U0001F600"), "謎a\xF0\x9F\x98\x80");
}

} // namespace
