// The README's headless examples, run as a new user would paste them: they work and leave the player's
// own data directory alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/TempDir.h"

namespace {

// Two levels above the fixtures folder: with fixtures in /repo/tests/fixtures the root is /repo.
const std::filesystem::path REPO_ROOT = std::filesystem::path(MYSTERY_FIXTURES).parent_path().parent_path();

/// Every command of the README that runs the game headless, from code blocks and inline code alike.
std::vector<std::string> HeadlessExamples() {
    // If the file cannot be opened, the loop never runs and the list stays empty, which the test
    // reports as a failure.
    std::ifstream in(REPO_ROOT / "README.md");
    std::vector<std::string> examples;
    const std::regex inlineCode("`(\\./play [^`]*)`");
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            // A fence line only switches the state and is never taken for a command itself.
            inBlock = !inBlock;
            continue;
        }
        std::vector<std::string> commands;
        if (inBlock && line.starts_with("./play ")) commands.push_back(line);
        // Inline code counts only outside a block. Group 1 is the command without its backticks.
        for (std::sregex_iterator it(line.begin(), line.end(), inlineCode), end; !inBlock && it != end; ++it)
            commands.push_back((*it)[1]);
        for (const std::string& command : commands) {
            if (command.find("--headless") != std::string::npos) examples.push_back(command);
        }
    }
    return examples;
}

/// The files below `dir`, relative to it.
std::vector<std::string> FilesBelow(const std::filesystem::path& dir) {
    // A folder that does not exist sets the error code, and the result is an empty list. The test
    // relies on this, as it never creates the player's folder itself.
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), dir).string());
    }
    return files;
}

} // namespace

TEST(Readme, HeadlessExamplesRunAndLeaveThePlayersDataAlone) {
    const std::vector<std::string> examples = HeadlessExamples();
    ASSERT_FALSE(examples.empty()) << "the README shows no headless run";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        enginetest::TempDir dir;
        // The player's data directory is SDL's per-user one, under XDG_DATA_HOME.
        const std::filesystem::path playerData = dir / "player-data";
        std::filesystem::create_directories(dir / "tmp");
        std::string command = example;
        // Only the leading "./play" is swapped for the quoted path of the built game; the
        // arguments stay as the README has them.
        command.replace(0, std::string("./play").size(), "'" + std::string(MYSTERY_GAME_BINARY) + "'");
        // The command goes into a script, so its own quotes need no escaping inside the shell line
        // built below.
        const std::filesystem::path script = dir.Write("example.sh", command + "\n");
        // Run from the repository root, so relative paths in an example resolve there. The dummy
        // drivers do without a display and a sound device.
        const std::string run = "cd '" + REPO_ROOT.string() + "' && XDG_DATA_HOME='" + playerData.string() +
                                "' TMPDIR='" + (dir / "tmp").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy sh '" + script.string() + "' 2>'" +
                                (dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(run.c_str());
        std::ifstream err(dir / "stderr.txt");
        std::stringstream errText;
        errText << err.rdbuf();
        // std::system returns a wait status, so a normal exit is checked before the exit code is
        // taken from it.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errText.str();
        EXPECT_EQ(FilesBelow(playerData), std::vector<std::string>{});
    }
}
