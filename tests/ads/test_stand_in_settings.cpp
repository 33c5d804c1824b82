// How the SDK stand-ins are told to fill and fail, from the command line and from scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "sdk/StandInSettings.h"

using sdk::StandInSettings;

namespace {

TEST(StandInSettings, FillRatesSpreadTheFilledLoadsEvenly) {
    struct Case {
        double fill;
        int failNext;
        std::string outcomes; // one character a load: x filled, . failed
    };
    // The filled loads fall where the running sum of the fill rate reaches the next whole number.
    // At 0.25 the sums are 0.25, 0.5, 0.75 and 1, so the fourth load fills. Forced failures come
    // first: with 0.5 and two of them, loads 1 and 2 fail, then the half rate gives a failure and
    // a fill in turn.
    const Case cases[] = {
        {1, 0, "xxxxxx"},     {0, 0, "......"}, {0.5, 0, ".x.x.x"},
        {0.25, 0, "...x..."}, {1, 3, "...xxx"}, {0.5, 2, "...x.x"},
    };
    for (const Case& c : cases) {
        // A new object for each case, because it carries its position in the pattern from one load
        // to the next.
        sdk::AdBehaviour b;
        b.SetFill(c.fill);
        b.failNext = c.failNext;
        std::string outcomes;
        for (std::size_t i = 0; i < c.outcomes.size(); ++i)
            outcomes += b.TakeLoad() ? 'x' : '.';
        EXPECT_EQ(outcomes, c.outcomes) << "fill " << c.fill << ", fail-next " << c.failNext;
    }
}

TEST(StandInSettings, OptionsAreCheckedAndSetByName) {
    struct Case {
        const char* name;
        const char* value;
        const char* error; // "" when accepted
    };
    // The table covers both ends of the checks: range, number format, fixed words and names. An
    // error code may be negative, unlike a fail-next count. A misspelt name such as rewarded.fil
    // is refused rather than matched to the nearest option, and banner.display is unknown although
    // rewarded.display exists.
    const Case cases[] = {
        {"rewarded.fill", "0", ""},
        {"rewarded.fill", "1.5", "wants a number from 0 to 1, got '1.5'"},
        {"banner.fail-next", "3", ""},
        {"banner.fail-next", "-1", "wants a whole number from 0 to 1000000, got '-1'"},
        {"interstitial.error", "-23", ""},
        {"rectangle.delay", "2.5", ""},
        {"rectangle.delay", "soon", "wants a number from 0 to 3600, got 'soon'"},
        {"rewarded.display", "fail", ""},
        {"rewarded.display", "maybe", "wants one of ok, fail, got 'maybe'"},
        {"banner.display", "fail", "unknown SDK option banner.display (see --help)"},
        {"rewarded.length", "0.5", ""},
        {"adg.failure", "connection", ""},
        {"analytics.dependencies", "missing", ""},
        {"attribution.outcome", "failure", ""},
        {"rewarded.fil", "1", "unknown SDK option rewarded.fil (see --help)"},
    };
    for (const Case& c : cases) {
        // Fresh settings for each row, so no accepted value carries over into the next.
        StandInSettings settings;
        EXPECT_EQ(settings.Check(c.name, c.value), c.error) << c.name << " " << c.value;
        EXPECT_EQ(settings.Set(c.name, c.value), c.error) << c.name << " " << c.value;
    }
    // One object takes several options in a row, to show that each lands in its own field and that
    // words become typed values, such as "limit" turning into AdgFailure::ExceedErrorLimit.
    StandInSettings s;
    ASSERT_EQ(s.Check("rewarded.fill", "0"), "");
    EXPECT_EQ(s.rewarded.fill, 1) << "a check changes nothing";
    ASSERT_EQ(s.Set("rewarded.display", "fail"), "");
    ASSERT_EQ(s.Set("adg.failure", "limit"), "");
    ASSERT_EQ(s.Set("analytics.dependencies", "broken"), "");
    ASSERT_EQ(s.Set("attribution.outcome", "failure"), "");
    ASSERT_EQ(s.Set("rewarded.length", "2"), "");
    EXPECT_TRUE(s.rewarded.displayFails);
    EXPECT_EQ(s.adgFailure, sdk::AdgFailure::ExceedErrorLimit);
    EXPECT_EQ(s.analyticsDependencies, sdk::DependencyOutcome::Broken);
    EXPECT_TRUE(s.attributionFails);
    EXPECT_EQ(s.rewardedSeconds, 2);
}

TEST(StandInSettings, TheCommandLineTakesRepeatedAssignments) {
    StandInSettings settings;
    engine::CommandLine commandLine;
    // The options write into the settings object while Parse runs, so it has to stay alive until
    // then.
    settings.AddCommandLineOptions(commandLine);
    // Both spellings are used, the value as the next argument and the value joined by an equals
    // sign. In the joined form only the first equals sign ends the option name, which leaves
    // banner.fail-next=2 whole. The second assignment adds to the first instead of replacing it.
    auto parsed = commandLine.Parse(std::vector<std::string>{"--sdk", "rewarded.fill=0", "--sdk=banner.fail-next=2"});
    ASSERT_EQ(parsed.outcome, engine::CommandLine::Outcome::Run) << parsed.message;
    EXPECT_EQ(settings.rewarded.fill, 0);
    EXPECT_EQ(settings.banner.failNext, 2);
    EXPECT_NE(commandLine.HelpText().find("--sdk NAME=VALUE"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The parser puts the option's name in front of the message from the settings. An argument
    // without an equals sign is refused before any option is looked up.
    const Case bad[] = {
        {{"--sdk", "rewarded.fill"}, "--sdk: wants NAME=VALUE, got 'rewarded.fill'"},
        {{"--sdk", "rewarded.fill=2"}, "--sdk: wants a number from 0 to 1, got '2'"},
        {{"--sdk", "nothing=1"}, "--sdk: unknown SDK option nothing (see --help)"},
    };
    for (const Case& c : bad) {
        // A new parser and new settings for each bad argument, so that one error can't affect the
        // next.
        engine::CommandLine line;
        StandInSettings s;
        s.AddCommandLineOptions(line);
        auto result = line.Parse(c.args);
        EXPECT_EQ(result.outcome, engine::CommandLine::Outcome::Error);
        EXPECT_EQ(result.message, c.message);
    }
}

} // namespace
