/*
 * Checks engine::TextLayout on its own, with no font or renderer. The wrapping cases are rows of a
 * table: each text is decoded from UTF-8, broken to a width with a made-up measuring function,
 * encoded again and compared line by line. Two separate tests cover what that table cannot show:
 * the width reported for a line, and how the decoder treats malformed bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

using engine::TextLayout;

namespace {

// Every character one unit wide, so a width is a character count.
std::vector<std::string> Wrap(const std::string& text, float width) {
    std::vector<std::string> out;
    // Only the text of each line survives here, so a wrong line width goes unnoticed by the table;
    // LineWidthsLeaveOutTrailingSpaces covers it.
    for (const auto& line : TextLayout::Break(TextLayout::DecodeUtf8(text), width, [](char32_t) { return 1.0f; })) {
        out.push_back(TextLayout::EncodeUtf8(line.text));
    }
    return out;
}

using Lines = std::vector<std::string>;

struct WrapCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* what;
    std::string text;
    // Counted in characters; 0 means no limit.
    float width;
    // An empty list means no lines at all, which differs from a list holding one empty string, a
    // blank line.
    Lines expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of WrapCase.
// Without it a failing parameter is printed as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.what; }

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Wrap(c.text, c.width), c.expected) << c.what;
}

// Worked rows: "あいうえお。" at 5 would leave 。 to open line two, so the break moves back before お. In
// "あいうえ（注）" at 6 the ） pulls 注 down, and （ may not end a line, so it follows too. "って！？" at 2 has
// て！？ three wide, more than a line, so the rule gives way and ？ stands alone. "abc de, fg" at 6
// fits "abc de" but not its comma, so "de," moves whole.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, Wrapping,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "fits on one line", "あいうえお", 5, {"あいうえお"}},
        WrapCase{"KanaBreakAnywhere", "kana break anywhere", "あいうえおかき", 5, {"あいうえお", "かき"}},
        WrapCase{"FullStopNeverStartsALine",
                 "。 never starts a line: the last kana goes down with it",
                 "あいうえお。",
                 5,
                 {"あいうえ", "お。"}},
        WrapCase{"CommaNeverStartsALine", "、 never starts a line", "あいうえお、かき", 5, {"あいうえ", "お、かき"}},
        WrapCase{
            "ClosingBracketNeverStartsALine", "」 never starts a line", "あいう「えお」", 6, {"あいう「え", "お」"}},
        WrapCase{"ClosingParenthesisNeverStartsALine",
                 "） never starts a line",
                 "あいうえ（注）",
                 6,
                 {"あいうえ", "（注）"}},
        WrapCase{"ExclamationAndQuestionNeverStartALine",
                 "！？ never start a line",
                 "なんだって！？",
                 5,
                 {"なんだっ", "て！？"}},
        WrapCase{"OpeningBracketNeverEndsALine", "「 never ends a line", "あいう「えお」", 4, {"あいう", "「えお」"}},
        WrapCase{
            "OpeningParenthesisNeverEndsALine", "（ never ends a line", "あいうえ（注）", 5, {"あいうえ", "（注）"}},
        WrapCase{
            "SmallKanaNeverStartALine", "small kana never start a line", "あいうえきょう", 5, {"あいうえ", "きょう"}},
        WrapCase{"SmallKatakanaNeverStartALine",
                 "small katakana never start a line",
                 "アイウエシャツ",
                 5,
                 {"アイウエ", "シャツ"}},
        WrapCase{
            "SmallTsuNeverStartsALine", "small っ never starts a line", "あいうえまった", 5, {"あいうえ", "まった"}},
        WrapCase{"ProlongedSoundMarkNeverStartsALine",
                 "ー never starts a line",
                 "あいうえコーヒー",
                 5,
                 {"あいうえ", "コーヒー"}},
        WrapCase{"ClosingMarksStayWithTheirWord",
                 "a run of closing marks stays with its word",
                 "ねえ。」。",
                 4,
                 {"ね", "え。」。"}},
        WrapCase{"MarksThatFitNowhereAreSplitOff",
                 "as a last resort, marks that fit nowhere are split off",
                 "って！？",
                 2,
                 {"っ", "て！", "？"}},
        WrapCase{"LatinBreaksAtSpaces",
                 "Latin words break at spaces, the space is dropped",
                 "hello big world",
                 9,
                 {"hello big", "world"}},
        WrapCase{"LatinWordMovesDownWhole",
                 "a Latin word is not split when it can move down",
                 "abc defghij",
                 8,
                 {"abc", "defghij"}},
        WrapCase{"WordLongerThanTheLineIsSplit",
                 "a word longer than the line is split",
                 "abcdefghij",
                 4,
                 {"abcd", "efgh", "ij"}},
        WrapCase{"LatinNextToKanaBreaksBetween",
                 "Latin next to kana breaks between them",
                 "あいうHello",
                 5,
                 {"あいう", "Hello"}},
        WrapCase{"LatinPunctuationStaysOnItsLine",
                 "Latin punctuation stays on its line",
                 "abc de, fg",
                 6,
                 {"abc", "de, fg"}},
        WrapCase{"NewlinesAlwaysBreak", "newlines always break", "あい\nう\n\nえ", 10, {"あい", "う", "", "え"}},
        WrapCase{"CrLfIsOneNewline", "CR LF counts as one newline", "ab\r\ncd", 10, {"ab", "cd"}},
        WrapCase{"NoWidthOnlyNewlinesBreak",
                 "no width: only newlines break",
                 "あいうえおかきくけこ\nさ",
                 0,
                 {"あいうえおかきくけこ", "さ"}},
        WrapCase{"NarrowerThanACharacterOneALine",
                 "narrower than one character: one a line",
                 "あいう",
                 0.5f,
                 {"あ", "い", "う"}},
        WrapCase{"EmptyTextHasNoLines", "empty text has no lines", "", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, LineWidthsLeaveOutTrailingSpaces) {
    // With half-width spaces "ab cd" measures 2 + 0.5 + 2 = 4.5. The next space would still fit,
    // at exactly 5, but it is dropped at the break and must not be counted.
    const auto lines = TextLayout::Break(U"ab cd ef", 5, [](char32_t c) { return c == U' ' ? 0.5f : 1.0f; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, U"ab cd");
    EXPECT_FLOAT_EQ(lines[0].width, 4.5f);
    EXPECT_EQ(lines[1].text, U"ef");
    EXPECT_FLOAT_EQ(lines[1].width, 2);
}

TEST(TextLayout, Utf8RoundTripsAndReplacesBrokenBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string chars;
    };
    // Each byte that belongs to no valid sequence yields one U+FFFD, so the cut-off E3 81 gives
    // two and the encoded surrogate ED A0 80 gives three. Take care when editing the literals: a
    // hex escape swallows every hex digit after it, so "\x80z" ends where "\x80b" would not.
    const Case cases[] = {
        {"ASCII", "Hi!", U"Hi!"},
        {"Japanese", "謎「解」", U"謎「解」"},
        {"outside the BMP", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short at the end", "a\xE3\x81", U"a\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.chars) << c.what;
    }
    // One character each of three, one and four bytes, so the encoder has to switch length within
    // a string.
    EXPECT_EQ(TextLayout::EncodeUtf8(U"謎a\U0001F600"), "謎a\xF0\x9F\x98\x80");
}

} // namespace
