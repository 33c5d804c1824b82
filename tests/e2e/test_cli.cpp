/*
 * Runs the built game as a child process through the shell and judges it from outside, by its exit
 * code, its standard error and the files it leaves. RunGame turns a string of options into a
 * ProgramRun, and Script gives the path of a fixture script for the run to play. Tests work in a
 * temporary directory of their own, which holds the captured output and usually the data
 * directory, so one test's saves do not reach another. The help test builds its own command,
 * because it reads standard output, which RunGame discards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/GameApp.h"
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string err;
};

/// Runs the game program as `./play` would, with its standard error kept.
ProgramRun RunGame(const std::string& args, const enginetest::TempDir& dir) {
    // Runs in the same directory overwrite this file, so the text is copied into the result before
    // returning.
    const std::filesystem::path errFile = dir / "stderr.txt";
    // The dummy SDL drivers let the windowed cases run without a display or a sound device. The
    // options are pasted in as they are for the shell to split, so callers put their own quotes
    // around paths.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(MYSTERY_GAME_BINARY) +
                                "' " + args + " 2>'" + errFile.string() + "' >/dev/null";
    // Blocks until the program has ended, so the error file is complete when it is read below.
    int status = std::system(command.c_str());
    ProgramRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS gives back the 2. An end that was not a normal exit becomes -1, which
    // also fails the checks for zero.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

// The failing-script test looks for this same string in the error report, so the path given to the
// game and the one expected must be built alike.
std::string Script(const std::string& name) { return std::string(MYSTERY_FIXTURES) + "/scripts/" + name; }

} // namespace

TEST(GameProgram, AScriptThatHoldsExitsZeroAndLeavesTheSaveFiles) {
    enginetest::TempDir dir;
    const std::filesystem::path shot = dir / "top.png";
    ProgramRun run = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --script '" +
                                 Script("front_ok.txt") + "' --screenshot '" + shot.string() + "'",
                             dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The run's last line says which script passed, after how many commands and how much game time.
    const std::string tail = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    // The pattern must cover the whole tail, newline included. The search for the line's start
    // began at size - 2 to step over that final newline: in "a\nb\n" it starts at b, finds the
    // newline before it and leaves "b\n". The 6 is tied to the fixture script, so adding a command
    // there changes it here.
    EXPECT_TRUE(
        std::regex_match(tail, std::regex(".*/front_ok\\.txt: passed, 6 commands, [0-9]+\\.[0-9]{2} s of game time\n")))
        << tail;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save_backup.json"));
    // file_size throws when the file is missing, so a run that wrote no picture fails here too.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(GameProgram, AScriptTapsThePictureOfThePlayScreen) {
    enginetest::TempDir dir;
    const std::filesystem::path shot = dir / "play.png";
    ProgramRun run = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --script '" +
                                 Script("play_first_question.txt") + "' --screenshot '" + shot.string() + "'",
                             dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(GameProgram, TheStageListScriptHolds) {
    enginetest::TempDir dir;
    ProgramRun run = RunGame(
        "--headless --data-dir '" + (dir / "data").string() + "' --script '" + Script("stage_list_ok.txt") + "'", dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The exit code alone would let a logged error pass, so the log is searched for its tag as
    // well.
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

TEST(GameProgram, AResultLoopPlaysThroughItsTrapsInterstitialAndRectangles) {
    // The slot draws are the game's own, different every run: a few runs meet more of them.
    for (int i = 0; i < 3; ++i) {
        // Made inside the loop so that every run starts without the saves of the one before.
        enginetest::TempDir dir;
        ProgramRun run = RunGame(
            "--headless --data-dir '" + (dir / "data").string() + "' --script '" + Script("result_ads.txt") + "'", dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
}

TEST(GameProgram, AFailingCommandIsReportedWithItsFileAndLineAndExitsNonZero) {
    enginetest::TempDir dir;
    ProgramRun run = RunGame(
        "--headless --data-dir '" + (dir / "data").string() + "' --script '" + Script("front_fails.txt") + "'", dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(Script("front_fails.txt") + ":3: "), std::string::npos) << run.err;
}

TEST(GameProgram, UnknownOptionsAreRefusedWithTheHelp) {
    enginetest::TempDir dir;
    ProgramRun run = RunGame("--no-such-option", dir);
    EXPECT_NE(run.exitCode, 0);
    // Finding an option that was not passed shows that the help was printed, not just an echo of
    // the bad argument.
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(GameProgram, SdkStandInsAreSetFromTheCommandLineAndFromTheScript) {
    enginetest::TempDir dir;
    ProgramRun run = RunGame("--headless --data-dir '" + (dir / "data").string() +
                                 "' --sdk rewarded.fill=0 --script '" + Script("rewarded_fill.txt") + "'",
                             dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Both events must appear in one run: the fill of 0 from the command line accounts for the
    // failure, and the script's own setting for the later load.
    EXPECT_NE(run.err.find("MAX === On Rewarded Ad Failed Event"), std::string::npos);
    EXPECT_NE(run.err.find("MAX === On Rewarded Ad Loaded Event"), std::string::npos);

    ProgramRun bad = RunGame("--headless --sdk rewarded.fill=often", dir);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--sdk: wants a number from 0 to 1, got 'often'"), std::string::npos) << bad.err;
}

// "a, b, c": the editions the folders hold, as the game lists them.
std::string EditionList(const std::vector<std::filesystem::path>& roots) {
    std::string list;
    for (const std::string& name : GameApp::Editions(roots))
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

TEST(GameProgram, OptionsNamingWhatIsNotThereAreRefusedBeforeAnythingStarts) {
    enginetest::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // The folder has to exist, or the first case would meet the missing-file error instead.
    std::filesystem::create_directories(dir / "scripts");
    struct Case {
        const char* name;
        std::string args;
        std::string error;
    };
    const Case cases[] = {
        {"a script that is a folder", "--headless --script '" + (dir / "scripts").string() + "'",
         "--script " + (dir / "scripts").string() + ": a folder, not a script"},
        {"a script that is missing", "--headless --script '" + (dir / "none.txt").string() + "'",
         "--script " + (dir / "none.txt").string() + ": no such file"},
        {"an edition that is a path", "--headless --edition ../prefabs/DialogFrame",
         "--edition: '../prefabs/DialogFrame' is not an edition name"},
        {"an unknown edition", "--headless --edition nope",
         "no layout for the edition \"nope\" (layouts/nope.json); the editions are: " +
             EditionList({engine::Assets::BundledRoot()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunGame(c.args + data, dir);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // The cases share one data directory, so a save left by one would fail those after it as
        // well.
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "save.json")) << "the game did not start";
    }

    // An overlay's editions are listed too.
    dir.Write("overlay/layouts/night.json", "{}");
    ProgramRun run = RunGame("--headless --assets '" + (dir / "overlay").string() + "' --edition nope" + data, dir);
    // The expected list comes from the game's own lookup, so new bundled layouts need no edit
    // here. The check for night guards against both sides leaving the overlay out and still
    // agreeing.
    const std::string listed = EditionList({dir / "overlay", engine::Assets::BundledRoot()});
    EXPECT_NE(listed.find("night"), std::string::npos);
    EXPECT_NE(run.err.find("the editions are: " + listed + "\n"), std::string::npos) << run.err;
}

// A data directory the game cannot keep progress in stops the run with a clear error instead of playing unsaved.
TEST(GameProgram, ADataDirectoryThatCannotBeUsedIsAnError) {
    enginetest::TempDir dir;
    const std::filesystem::path file = dir.Write("a-file", "not a folder");
    // A path beneath a regular file, which cannot be created as a directory; the other case names
    // the file itself.
    const std::filesystem::path below = file / "data";
    for (const std::filesystem::path& data : {file, below}) {
        SCOPED_TRACE(data.string());
        ProgramRun run = RunGame("--headless --seconds 1 --data-dir '" + data.string() + "'", dir);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("the data directory " + data.string() + " cannot be used"), std::string::npos)
            << run.err;
    }
}

// The help and the messages name the program as it was called: through a link of another name, that name.
TEST(GameProgram, TheHelpNamesTheProgramAsItWasCalled) {
    enginetest::TempDir dir;
    const std::filesystem::path link = dir / "my-mystery";
    std::filesystem::create_symlink(MYSTERY_GAME_BINARY, link);
    for (const std::string& program : {std::string(MYSTERY_GAME_BINARY), link.string()}) {
        SCOPED_TRACE(program);
        const std::filesystem::path out = dir / "help.txt";
        const std::string command = "'" + program + "' --help >'" + out.string() + "' 2>/dev/null";
        // A raw wait status of 0 already means a normal exit with code 0, so it needs no decoding.
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, "usage: " + program + " [options]");
    }
}

// In a window the terminal is the player's: warnings and errors only, unless --verbose; the full log goes to a
// file in the data directory. Headless runs keep the whole stream on standard error, which tests and tools read.
TEST(GameProgram, AWindowsFullLogGoesToAFileAndItsTerminalGetsWhatWentWrong) {
    const struct {
        const char* name;
        const char* options;
        bool infoOnTerminal;
        bool logFile;
    } cases[] = {
        {"windowed", "", false, true},
        {"windowed, verbose", "--verbose", true, true},
        {"headless", "--headless", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir dir;
        const std::filesystem::path data = dir / "data";
        ProgramRun run = RunGame(std::string(c.options) + " --seconds 1 --data-dir '" + data.string() + "'", dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // This message serves as the sample of an info line: it must be on the terminal exactly
        // when the case says so.
        EXPECT_EQ(run.err.find("Save file path: ") != std::string::npos, c.infoOnTerminal) << run.err;
        std::istringstream lines(run.err);
        // The flag sits in the loop condition, so the lines are checked only in the case where
        // info is kept off the terminal.
        for (std::string line; !c.infoOnTerminal && std::getline(lines, line);)
            EXPECT_TRUE(line.starts_with("[warning] ") || line.starts_with("[error] ")) << line;
        // Opening a missing file just leaves the stream closed, which is how the headless case
        // shows that no log was written.
        std::ifstream file(data / "mystery.log");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(file.is_open(), c.logFile);
        if (c.logFile) {
            EXPECT_NE(text.str().find("Save file path: "), std::string::npos);
            // A line from shutdown shows that the file was still receiving the log as the game
            // ended.
            EXPECT_NE(text.str().find("app quitting"), std::string::npos);
        }
    }
}
