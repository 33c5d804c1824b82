#include <gtest/gtest.h>

#include <map>

#include "app/ToolRun.h"

namespace {

const std::string REPLAY = std::string(MYSTERY_FIXTURES) + "/replay/";
const std::string ASSETS = std::string(MYSTERY_FIXTURES) + "/lint/assets";

// What a run leaves: the data directory's files and the script's screenshots.
const char* const LEFT_BEHIND[] = {"data/save.json",    "data/save_backup.json",
                                   "data/events.jsonl", "data/notifications.json",
                                   "data/prefs.json",   "miss.png",
                                   "clear.png",         "clear_trap.png",
                                   "resumed.png"};

/// Plays the replay script headless in `dir` (screenshots there, data in dir/data) and returns the slot
/// draws it logged.
std::string Play(const enginetest::TempDir& dir, int seed) {
    const std::string command = "cd '" + dir.Path().string() + "' && '" + std::string(MYSTERY_GAME_BINARY) +
                                "' --headless --seed " + std::to_string(seed) + " --data-dir data --assets '" + ASSETS +
                                "' --content 'file://" + REPLAY + "content.json' --script '" + REPLAY +
                                "play_twice.txt'";
    const apptest::ToolRun run = apptest::RunProgram("", dir, command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string draws;
    for (std::size_t at = run.err.find("### Show AD Num"); at != std::string::npos;
         at = run.err.find("### Show AD Num", at + 1))
        draws += run.err.substr(at, run.err.find('\n', at) - at) + "\n";
    return draws;
}

} // namespace

TEST(Replay, TheSameScriptAndSeedLeaveTheSameBytes) {
    enginetest::TempDir dir;
    const std::string draws = Play(dir, 7);
    std::map<std::string, std::string> first;
    for (const char* file : LEFT_BEHIND) {
        first[file] = apptest::ReadAll(dir / file);
        EXPECT_FALSE(first[file].empty()) << file;
    }
    std::filesystem::remove_all(dir / "data");
    EXPECT_EQ(Play(dir, 7), draws);
    for (const char* file : LEFT_BEHIND)
        EXPECT_TRUE(apptest::ReadAll(dir / file) == first[file]) << file << " differs between the two runs";

    // The seed reaches the draws: another one draws other slots.
    std::filesystem::remove_all(dir / "data");
    EXPECT_NE(Play(dir, 8), draws);
}
