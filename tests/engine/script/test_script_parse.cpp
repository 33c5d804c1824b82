/*
 * Feeds script text to the parser and compares what comes out, without running a command. The
 * tests follow the text inward: a line is split into words, the words become a command with a
 * verb, texts and numbers, and anything wrong becomes an error tied to a place in the script.
 * Tables hold the inputs next to the exact results, so a change to the syntax or to a message
 * shows up as a row that no longer matches. The last checks load from disk, where a path that
 * cannot be read as a script has to give an error too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/script/Script.h"

using engine::Script;
using engine::ScriptVerb;
using Words = std::vector<std::string>;

namespace {

TEST(ScriptTokenize, QuotesAndComments) {
    struct Case {
        const char* line;
        Words words;
    };
    // Quotes may start inside a word and join what they hold to it: a"b c"d is the one word ab cd.
    // An empty pair of quotes still makes a word, which lets a script expect an empty text. Blank
    // and comment-only lines succeed with no words, so they are not errors.
    const Case cases[] = {
        {"tap btn_start", {"tap", "btn_start"}},
        {"  tap\t btn_start  ", {"tap", "btn_start"}},
        {R"(until log "### Set Turn ID = 11" 30)", {"until", "log", "### Set Turn ID = 11", "30"}},
        {"wait 1 # let the fade finish", {"wait", "1"}},
        {"# a whole comment", {}},
        {"", {}},
        {R"(expect text Title "say \"hi\" \\ bye")", {"expect", "text", "Title", R"(say "hi" \ bye)"}},
        {R"(expect text Title "")", {"expect", "text", "Title", ""}},
        {R"(expect text a"b c"d)", {"expect", "text", "ab cd"}},
        {"expect log a#b", {"expect", "log", "a#b"}}, // only a word that starts with # is a comment
        {"expect text Title \"問題 1\"", {"expect", "text", "Title", "問題 1"}},
    };
    for (const Case& c : cases) {
        Words words;
        std::string error;
        EXPECT_TRUE(Script::Tokenize(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    Words words;
    std::string error;
    // A quote still open at the end of the line is refused rather than closed silently.
    EXPECT_FALSE(Script::Tokenize(R"(until log "### never closed)", words, error));
    EXPECT_EQ(error, "unterminated quote");
}

TEST(ScriptParse, EveryCommandWithItsArguments) {
    // The text begins with a UTF-8 byte order mark, and its first two lines end in CR LF, the rest
    // in LF. The mark must be dropped before the # is looked at, or the comment would read as an
    // unknown command; the CR must not stick to 1.5.
    const char* text = "\xEF\xBB\xBF# smoke test\r\n"
                       "wait 1.5\r\n"
                       "\n"
                       "until layer TopLayer\n"
                       "until dialog HintDialog 5\n"
                       "until log \"### Set Turn ID = 11\" 30\n"
                       "tap btn_start\n"
                       "tap-at -100 +200\n"
                       "tap-illust 320 240\n"
                       "press btn_a\n"
                       "release btn_a\n"
                       "drag 0 0 0 300\n"
                       "drag 0 0 0 300 1\n"
                       "key back\n"
                       "pause\n"
                       "resume\n"
                       "expect layer PlayLayer\n"
                       "expect dialog HintDialog\n"
                       "expect log \"=== show Question\"\n"
                       "expect text Canvas/Title \"第1問\"\n"
                       "expect visible btn_hint\n"
                       "expect hidden btn_answer\n"
                       "screenshot out/shot.png\n"
                       "dump out/state.json\n"
                       "quit\n";
    Script s = Script::Parse(text, "smoke.txt");
    // The message is built only when the assertion fails, so Errors()[0] is not read from an empty
    // list.
    ASSERT_TRUE(s.Ok()) << s.Where(s.Errors()[0].line, s.Errors()[0].message);

    struct Expected {
        int line;
        ScriptVerb verb;
        Words texts;
        std::vector<float> numbers;
    };
    // Blank and comment lines are counted but give no command, so the list goes from 2 to 4. An
    // optional SECONDS left out gives no number, not a default: the first until has an empty list,
    // and drag has four or five numbers. A sign belongs to its number, so -100 +200 reads as -100
    // and 200.
    const Expected expected[] = {
        {2, ScriptVerb::Wait, {}, {1.5f}},
        {4, ScriptVerb::UntilLayer, {"TopLayer"}, {}},
        {5, ScriptVerb::UntilDialog, {"HintDialog"}, {5}},
        {6, ScriptVerb::UntilLog, {"### Set Turn ID = 11"}, {30}},
        {7, ScriptVerb::Tap, {"btn_start"}, {}},
        {8, ScriptVerb::TapAt, {}, {-100, 200}},
        {9, ScriptVerb::TapIllust, {}, {320, 240}},
        {10, ScriptVerb::Press, {"btn_a"}, {}},
        {11, ScriptVerb::Release, {"btn_a"}, {}},
        {12, ScriptVerb::Drag, {}, {0, 0, 0, 300}},
        {13, ScriptVerb::Drag, {}, {0, 0, 0, 300, 1}},
        {14, ScriptVerb::KeyBack, {}, {}},
        {15, ScriptVerb::Pause, {}, {}},
        {16, ScriptVerb::Resume, {}, {}},
        {17, ScriptVerb::ExpectLayer, {"PlayLayer"}, {}},
        {18, ScriptVerb::ExpectDialog, {"HintDialog"}, {}},
        {19, ScriptVerb::ExpectLog, {"=== show Question"}, {}},
        {20, ScriptVerb::ExpectText, {"Canvas/Title", "第1問"}, {}},
        {21, ScriptVerb::ExpectVisible, {"btn_hint"}, {}},
        {22, ScriptVerb::ExpectHidden, {"btn_answer"}, {}},
        {23, ScriptVerb::Screenshot, {"out/shot.png"}, {}},
        {24, ScriptVerb::Dump, {"out/state.json"}, {}},
        {25, ScriptVerb::Quit, {}, {}},
    };
    // Stops the test when the sizes differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(s.Commands().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = s.Commands()[i];
        EXPECT_EQ(c.line, expected[i].line) << c.source;
        EXPECT_EQ(c.verb, expected[i].verb) << c.source;
        EXPECT_EQ(c.texts, expected[i].texts) << c.source;
        EXPECT_EQ(c.numbers, expected[i].numbers) << c.source;
    }
    // source keeps the command as written, quotes included, while texts holds the words without
    // them. Index 3 is until log, after wait, until layer and until dialog.
    EXPECT_EQ(s.Commands()[3].source, R"(until log "### Set Turn ID = 11" 30)");
}

TEST(ScriptParse, ErrorsNameFileAndLineAndNothingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    // An unknown second word gets the choices that go with the first. For SECONDS, 1e9 fits a
    // float and fails on the limit of 3600, while 1e40 does not fit and counts as no number at
    // all. nan and inf are refused as well, although the standard float parsers accept them. The
    // limit holds for waits, timeouts and drag times alike.
    const Case cases[] = {
        {"wait 1\nclick btn_start\n", "bad.txt:2: unknown command 'click'"},
        {"until screen TopLayer\n",
         "bad.txt:1: unknown command 'until screen'; one of: until layer, until dialog, until log"},
        {"key home\n", "bad.txt:1: unknown command 'key home'; one of: key back"},
        {"tap\n", "bad.txt:1: usage: tap PATH"},
        {"tap a b\n", "bad.txt:1: usage: tap PATH"},
        {"expect log ### Set Turn\n", "bad.txt:1: usage: expect log TEXT"}, // the # starts a comment: quote it
        {"until layer TopLayer soon\n", "bad.txt:1: SECONDS must be a number, got 'soon'"},
        {"wait -1\n", "bad.txt:1: SECONDS must not be negative"},
        {"wait -0.5\n", "bad.txt:1: SECONDS must not be negative"},
        {"wait 1e9\n", "bad.txt:1: SECONDS must be at most 3600, got '1e9'"},
        {"wait 3600.5\n", "bad.txt:1: SECONDS must be at most 3600, got '3600.5'"},
        {"wait 1e40\n", "bad.txt:1: SECONDS must be a number, got '1e40'"},
        {"wait nan\n", "bad.txt:1: SECONDS must be a number, got 'nan'"},
        {"wait inf\n", "bad.txt:1: SECONDS must be a number, got 'inf'"},
        {"until layer TopLayer 86400\n", "bad.txt:1: SECONDS must be at most 3600, got '86400'"},
        {"drag 0 0 1 1 1e9\n", "bad.txt:1: SECONDS must be at most 3600, got '1e9'"},
        {"tap-at 1 nan\n", "bad.txt:1: Y must be a number, got 'nan'"},
        {"drag 0 0 1\n", "bad.txt:1: usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"\n\nexpect text \"Title\n", "bad.txt:3: unterminated quote"},
    };
    for (const Case& c : cases) {
        Script s = Script::Parse(c.text, "bad.txt");
        ASSERT_FALSE(s.Ok()) << c.text;
        // Where joins the script's name, the place and the message, so one comparison covers all
        // three.
        EXPECT_EQ(s.Where(s.Errors()[0].line, s.Errors()[0].message), c.error);
    }

    // Parsing goes on after a bad line: tapp on the first and x on the third are both reported,
    // and the good wait between them adds no error.
    Script two = Script::Parse("tapp a\nwait 1\nwait x\n", "bad.txt");
    ASSERT_EQ(two.Errors().size(), 2U) << "every bad line is reported at once";
    EXPECT_EQ(two.Errors()[1].line, 3);

    Script missing = Script::Load("/nonexistent/dir/script.txt");
    ASSERT_FALSE(missing.Ok());
    // An error about the whole script has no line to name, so Where gives just the path and the
    // message.
    EXPECT_EQ(missing.Where(missing.Errors()[0].line, missing.Errors()[0].message),
              "/nonexistent/dir/script.txt: cannot read the script");

    const std::string folder = std::filesystem::temp_directory_path().string();
    // The same string goes into Load and into the expected message, so a trailing separator in the
    // path does not matter.
    Script notAFile = Script::Load(folder);
    ASSERT_FALSE(notAFile.Ok()) << "a folder reads as an empty stream: it must not pass for an empty script";
    EXPECT_EQ(notAFile.Where(notAFile.Errors()[0].line, notAFile.Errors()[0].message),
              folder + ": a folder, not a script");
}

} // namespace
