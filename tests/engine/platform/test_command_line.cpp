/*
 * Tests the parser for the program's arguments: the values it stores, the messages it gives for
 * bad input, and the help text. Parse returns an outcome with a message and keeps the values in
 * Options, while Report turns such a result into an exit code. Options registered with AddOption
 * take part in both parsing and help, so they have to be added before either is used.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using engine::CommandLine;
using Args = std::vector<std::string>;

namespace {

TEST(CommandLine, StandardOptions) {
    CommandLine cl;
    // Values come both as the next argument and joined with "=", as in "--screenshot=out.png".
    // Spaces inside a value survive because each argument is already one string.
    auto r = cl.Parse(Args{"--headless", "--script", "a b.txt", "--screenshot=out.png", "--assets", "my assets",
                           "--data-dir", "/tmp/d", "--content", "file:///tmp/c.json", "--offline", "--edition", "quiz",
                           "--seconds", "2.5"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.message;
    const auto& o = cl.Options();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a b.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.assets, "my assets");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.content, "file:///tmp/c.json");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.edition, "quiz");
    EXPECT_EQ(o.seconds, 2.5);
    // Stays unset when not given, which is how it differs from a frame count.
    EXPECT_FALSE(o.frames);

    CommandLine defaults;
    ASSERT_EQ(defaults.Parse(Args{}).outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(defaults.Options().edition, "standard");
    EXPECT_FALSE(defaults.Options().headless);
}

TEST(CommandLine, ErrorsHelpAndVersion) {
    struct Case {
        Args args;
        CommandLine::Outcome outcome;
        // Compared in full, so changing the wording of a message means changing it here too.
        const char* message;
    };
    using O = CommandLine::Outcome;
    // The limits are inclusive, as "at most" says: 216001 is the first frame count refused, and
    // 3600.5 seconds is already too long. Help is the result even with an unknown option after it.
    const Case cases[] = {
        {{"--bogus"}, O::Error, "unknown option --bogus"},
        {{"script.txt"}, O::Error, "unexpected argument 'script.txt'"},
        {{"--script"}, O::Error, "--script needs FILE"},
        {{"--script="}, O::Error, "--script: needs a non-empty value"},
        {{"--headless=yes"}, O::Error, "--headless takes no value"},
        {{"--frames", "0"}, O::Error, "--frames: needs a whole number above 0, got '0'"},
        {{"--frames", "12x"}, O::Error, "--frames: needs a whole number above 0, got '12x'"},
        {{"--seconds", "-1"}, O::Error, "--seconds: needs a number of seconds above 0, got '-1'"},
        // A run of a billion seconds is a typo, refused as a script's wait of that long is.
        {{"--seconds", "1e9"}, O::Error, "--seconds: must be at most 3600, got '1e9'"},
        {{"--seconds", "3600.5"}, O::Error, "--seconds: must be at most 3600, got '3600.5'"},
        {{"--frames", "216001"}, O::Error, "--frames: must be at most 216000, got '216001'"},
        {{"--frames", "5", "--seconds", "1"}, O::Error, "--frames and --seconds cannot be used together"},
        {{"--edition", "../prefabs/DialogFrame"},
         O::Error,
         "--edition: '../prefabs/DialogFrame' is not an edition name (letters, digits, '-' and '_')"},
        {{"--edition=layouts/standard"},
         O::Error,
         "--edition: 'layouts/standard' is not an edition name (letters, digits, '-' and '_')"},
        {{"--edition", "-x"}, O::Error, "--edition: '-x' is not an edition name (letters, digits, '-' and '_')"},
        {{"--headless", "--help", "--bogus"}, O::Help, ""},
        {{"--version"}, O::Version, ""},
    };
    for (const Case& c : cases) {
        // A new parser for each case: a "--frames" kept from one would clash with the "--seconds"
        // of another.
        CommandLine cl;
        auto r = cl.Parse(c.args);
        EXPECT_EQ(r.outcome, c.outcome) << c.args[0];
        EXPECT_EQ(r.message, c.message) << c.args[0];
    }
}

TEST(CommandLine, AnEditionIsAPlainName) {
    // A dash is fine inside a name, as in "time-leap", but not at its start, where "-h" is
    // refused.
    for (const char* name : {"standard", "quiz_2", "time-leap", "A1"})
        EXPECT_TRUE(CommandLine::IsPlainName(name)) << name;
    for (const char* name :
         {"", ".", "..", "../standard", "a/b", "a\\b", "/etc/passwd", "-h", "std.json", "名前", "a b", "standard\n"})
        EXPECT_FALSE(CommandLine::IsPlainName(name)) << name;
    // Every character is allowed here, so only the length can be the reason for refusing it.
    EXPECT_FALSE(CommandLine::IsPlainName(std::string(65, 'a')));
}

TEST(CommandLine, HelpListsEveryOptionIncludingAddedOnes) {
    CommandLine cl;
    std::string fillRate;
    // The callback writes through a reference to the local string, so Parse must not run on this
    // parser after that string is gone.
    cl.AddOption({"--fill-rate", "RATE", "share of ad requests that fill", [&](const std::string& v) {
                      fillRate = v;
                      return std::string();
                  }});
    std::string help = cl.HelpText();
    for (const char* option :
         {"--headless", "--script FILE", "--screenshot FILE", "--assets DIR", "--data-dir DIR", "--content URL",
          "--offline", "--edition NAME", "--frames N", "--seconds S", "--fill-rate RATE", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    ASSERT_EQ(cl.Parse(Args{"--fill-rate", "0.5"}).outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(fillRate, "0.5");

    EXPECT_EQ(CommandLine::VersionText(), std::string("mystery ") + MYSTERY_VERSION);
    // One temporary file serves as both output streams, keeping the printed text out of the test's
    // own output; it disappears when closed.
    std::FILE* sink = std::tmpfile();
    // The return value is the process exit code: 2 for an error, 0 for help.
    EXPECT_EQ(cl.Report({CommandLine::Outcome::Error, "unknown option --x"}, sink, sink), 2);
    EXPECT_EQ(cl.Report({CommandLine::Outcome::Help, ""}, sink, sink), 0);
    std::fclose(sink);
}

} // namespace
