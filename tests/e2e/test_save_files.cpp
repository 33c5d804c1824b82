// The save files and the resume point as a returning player's run leaves them, whichever way it ends.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/FrontFixture.h"
#include "engine/TempDir.h"
#include "engine/base/AtomicFile.h"

namespace {

/// A player two stages in, with hints and counters that a fresh start would lose.
const std::string PROGRESS =
    R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},)"
    R"("game_manager":{"last_level_completed":2,"last_section_completed":1,"level_save_data":[)"
    R"({"level_number":0,"stage_id":1,"status":2,"hint":"1,1,0,0,0,0,0,0,0,0","clearLevel":3},)"
    R"({"level_number":1,"stage_id":2,"status":2,"hint":"0,1,0,0,0,0,0,0,0,0","clearLevel":3},)"
    R"({"level_number":2,"stage_id":3,"status":0,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":1}],)"
    R"("is_review_done":false,"is_tutorial_played":true,"review_count":9,"hint_count":7}})";
const std::string RESUME_PREFS =
    R"({"FIRST_OPEN_FLAG": 1, "LAST_PLAYED_SECTION": 1, "LAST_PLAYED_STAGE": 2, "SOUND_SETTING": 1})";

std::string Slurp(const std::filesystem::path& file) { return engine::ReadFile(file).value_or("<missing>"); }

} // namespace

// The real program, ended before the game manager has its records: nothing on disk may change.
TEST(SaveFiles, ARunEndedBeforeTheRecordsLoadLeavesEveryFileAsItWas) {
    const struct {
        const char* name;
        const char* script;
        const char* options;
    } cases[] = {
        // The bundled document is taken in within the first frames: quitting in the first one comes before.
        {"quit as the first command", "quit\n", ""},
        {"paused as the first command", "pause\nquit\n", ""},
        {"paused offline, the content never there", "wait 3\npause\nwait 1\nquit\n",
         "--offline --content file:///nonexistent/content.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir dir;
        const std::filesystem::path data = dir / "data";
        dir.Write("data/save.json", PROGRESS);
        dir.Write("data/save_backup.json", PROGRESS);
        dir.Write("data/prefs.json", RESUME_PREFS);
        const std::filesystem::path script = dir.Write("script.txt", c.script);
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(MYSTERY_GAME_BINARY) +
                                    "' --headless " + c.options + " --data-dir '" + data.string() + "' --script '" +
                                    script.string() + "' 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir / "stderr.txt");
        EXPECT_EQ(Slurp(data / "save.json"), PROGRESS);
        EXPECT_EQ(Slurp(data / "save_backup.json"), PROGRESS);
        EXPECT_EQ(Slurp(data / "prefs.json"), RESUME_PREFS);
    }
}

class SaveFilesTest : public FrontTest {};

// A save that is there but cannot be used costs its records, not the resume point: the fresh start
// takes it from the preferences, and the file itself is kept.
TEST_F(SaveFilesTest, AFreshStartAfterAnUnusableSaveKeepsTheResumePoint) {
    const struct {
        const char* name;
        bool fifo;        // else the text below
        const char* text; // a save that parses but holds no progress
    } cases[] = {
        {"no progress in it", false, "{}"},
        {"a FIFO in its place", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            std::filesystem::remove_all(entry.path());
        if (c.fifo) {
            ASSERT_EQ(mkfifo((data / "save.json").c_str(), 0644), 0);
        } else {
            data.Write("save.json", c.text);
        }
        data.Write("prefs.json", RESUME_PREFS);

        ASSERT_NO_FATAL_FAILURE(BootToTop());
        EXPECT_TRUE(engine::Log::Contains("セーブデータを作成"));
        EXPECT_EQ(Game().LastCompletedLevel, 2);
        EXPECT_EQ(Game().LastCompletedSection, 1);
        EXPECT_EQ(Pref("LAST_PLAYED_STAGE"), 2);
        EXPECT_EQ(Pref("LAST_PLAYED_SECTION"), 1);
        ASSERT_GE(Game().levelSaveDataList.size(), 3u);
        EXPECT_EQ(Game().levelSaveDataList[1]->status, LevelSaveData::STATUS_CLEAR);
        EXPECT_EQ(Game().levelSaveDataList[2]->status, LevelSaveData::STATUS_OPEN);
        Quit();

        if (c.fifo) {
            EXPECT_EQ(std::filesystem::status(data / "save.json").type(), std::filesystem::file_type::fifo);
        } else {
            EXPECT_EQ(Slurp(data / "save.json.broken-1"), c.text);
        }
        EXPECT_EQ(Utilities::JsonValue::parse(Slurp(data / "save_backup.json"))["game_manager"]["last_level_completed"],
                  2);
    }
}
