#include <atomic>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/CoreFixture.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/scene/Node.h"

using coretest::CoreTest;
using Json = Utilities::JsonValue;

namespace {

/// Stands in for the sound manager, the participant that registers first.
class SoundRecord : public ISaveable {
public:
    bool music = true;
    bool effects = true;
    [[nodiscard]] std::string SaveId() const override { return "sound_manager"; }
    [[nodiscard]] Json Save() override { return Json{{"is_music_on", music}, {"is_sound_effects_on", effects}}; }
};

/// A save manager and a game manager in the world on an inactive node: their operations without the frame
/// loop's lifecycle calls.
struct Game {
    SoundRecord sound;
    engine::Node& node;
    SaveManager* saves;
    GameManager* game;

    explicit Game(engine::Engine& world)
        : node(Inactive(world)), saves(node.AddComponent<SaveManager>()), game(node.AddComponent<GameManager>()) {
        saves->Register(sound);
        saves->Register(*game);
    }
    ~Game() { node.Destroy(); }

    static engine::Node& Inactive(engine::Engine& world) {
        engine::Node* node = world.Scene().CreateChild("Managers");
        node->SetActive(false);
        return *node;
    }
};

std::string Slurp(const std::filesystem::path& file) { return engine::ReadFile(file).value_or("<missing>"); }

/// The files of the data folder other than the preference store.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != "prefs.json") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class SaveManagerTest : public CoreTest {};

TEST_F(SaveManagerTest, ThreeStageGameIsWrittenByteForByteToBothFiles) {
    SetContent({4, 2, 5});
    Game g{engine};
    g.game->CreateLevelSaveData();
    // Stage 1 played through with one hint unlocked.
    g.game->GetLevelSaveData(0)->hints = "1,0,0,0,0,0,0,0,0,0";
    g.game->AddClearCount(0, 3);
    EXPECT_TRUE(g.game->LevelCompleted(0));

    ASSERT_TRUE(g.saves->Save());
    const std::string expected =
        R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},)"
        R"("game_manager":{"last_level_completed":1,"last_section_completed":0,"level_save_data":[)"
        R"({"level_number":0,"stage_id":1,"status":2,"hint":"1,0,0,0,0,0,0,0,0,0","clearLevel":4},)"
        R"({"level_number":1,"stage_id":2,"status":0,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":0},)"
        R"({"level_number":2,"stage_id":3,"status":1,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":0}],)"
        R"("is_review_done":false,"is_tutorial_played":false,"review_count":0,"hint_count":0}})";
    EXPECT_EQ(Slurp(dir / "save.json"), expected);
    EXPECT_EQ(Slurp(dir / "save_backup.json"), expected);
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"save.json", "save_backup.json"}));

    // The next launch gets the same records back.
    Game next{engine};
    ASSERT_TRUE(next.game->LoadSaveRecord(next.saves->LoadSave(GameManager::SAVE_ID)));
    ASSERT_EQ(next.game->levelSaveDataList.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*next.game->levelSaveDataList[i], *g.game->levelSaveDataList[i]) << i;
    auto sound = next.saves->LoadSave(next.sound);
    ASSERT_TRUE(sound);
    EXPECT_EQ(*sound, (Json{{"is_music_on", true}, {"is_sound_effects_on", true}}));
}

// A save.json that cannot be used, however it fails, is moved aside and the backup's progress is loaded;
// the next save then writes that progress, never the empty state of a fresh start.
TEST_F(SaveManagerTest, ReadsTheBackupWhenTheSaveCannotBeUsed) {
    SetContent({2});
    auto save = [](int hints) {
        return R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false},"game_manager":{"hint_count":)" +
               std::to_string(hints) + "}}";
    };
    auto stage = [](const std::string& fields) {
        return R"({"game_manager":{"hint_count":9,"level_save_data":[{)" + fields + "}]}}";
    };
    const std::string a = save(1), b = save(2);
    const std::optional<std::string> missing;
    const struct {
        const char* name;
        std::optional<std::string> saveText, backupText;
        std::optional<int> hintCount; // what the game manager loads
        bool saveKeptAside;
    } cases[] = {
        {"save only", a, missing, 1, false},
        {"both readable: save wins", a, b, 1, false},
        {"save missing", missing, b, 2, false},
        {"sound part only", std::string(R"({"sound_manager":{"is_music_on":false}})"), b, std::nullopt, false},
        {"save torn in half", a.substr(0, a.size() / 2), b, 2, true},
        {"save empty", std::string(), b, 2, true},
        {"save not an object", std::string("[1,2]"), b, 2, true},
        {"no progress in it", std::string("{}"), b, 2, true},
        {"only keys of no participant", std::string(R"({"ad_manager":{}})"), b, 2, true},
        {"game part not a record", std::string(R"({"game_manager":"x"})"), b, 2, true},
        {"null game part", std::string(R"({"game_manager":null})"), b, 2, true},
        {"null sound part", std::string(R"({"sound_manager":null,"game_manager":{}})"), b, 2, true},
        {"sound switch not a boolean", std::string(R"({"sound_manager":{"is_music_on":1}})"), b, 2, true},
        {"null stage record", std::string(R"({"game_manager":{"level_save_data":[null]}})"), b, 2, true},
        {"stage list not a list", std::string(R"({"game_manager":{"level_save_data":{}}})"), b, 2, true},
        {"negative level number", stage(R"("level_number":-5)"), b, 2, true},
        {"status of no kind", stage(R"("status":7)"), b, 2, true},
        {"stage id past int32", stage(R"("stage_id":2147483648)"), b, 2, true},
        {"clear level a fraction", stage(R"("clearLevel":2.5)"), b, 2, true},
        {"hint markers a number", stage(R"("hint":1)"), b, 2, true},
        {"hint count past int32", std::string(R"({"game_manager":{"hint_count":4294967296}})"), b, 2, true},
        {"negative review count", std::string(R"({"game_manager":{"review_count":-1}})"), b, 2, true},
        {"flag not a boolean", std::string(R"({"game_manager":{"is_review_done":"yes"}})"), b, 2, true},
        {"number past double", std::string(R"({"game_manager":{"hint_count":1e400}})"), b, 2, true},
        {"nesting past the bound", std::string(20000, '[') + std::string(20000, ']'), b, 2, true},
        {"neither exists", missing, missing, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir caseDir;
        engine::Device caseDevice(caseDir.Path());
        engine.GetServices().device = &caseDevice;
        if (c.saveText) caseDir.Write("save.json", *c.saveText);
        if (c.backupText) caseDir.Write("save_backup.json", *c.backupText);

        Game g{engine};
        auto record = g.saves->LoadSave(GameManager::SAVE_ID);
        ASSERT_EQ(record.has_value(), c.hintCount.has_value());
        if (c.hintCount) {
            EXPECT_EQ((*record)["hint_count"], *c.hintCount);
        }
        EXPECT_EQ(g.saves->FoundUnusableSave(), c.saveKeptAside);
        if (c.saveKeptAside) {
            EXPECT_EQ(Slurp(caseDir / "save.json.broken-1"), *c.saveText);
        }
        // Readable or missing files are never moved, and the backup never is when the save is the bad one.
        for (const auto& name : FileNames(caseDir.Path())) {
            if (name != "save.json.broken-1" || !c.saveKeptAside) {
                EXPECT_EQ(name.find(".broken"), std::string::npos) << name;
            }
        }

        if (!g.game->LoadSaveRecord(record)) g.game->CreateLevelSaveData();
        ASSERT_TRUE(g.saves->Save());
        const Json written = Json::parse(Slurp(caseDir / "save.json"));
        EXPECT_EQ(written["game_manager"]["hint_count"], c.hintCount.value_or(0));
        EXPECT_EQ(Slurp(caseDir / "save.json"), Slurp(caseDir / "save_backup.json"));
    }
    engine.GetServices().device = device.get();
}

// A save file that is there but cannot be read is not a missing one: it stays as it is, the reason is
// logged, and no save of the run replaces it; the other file is used and kept up to date.
TEST_F(SaveManagerTest, FilesThatCannotBeReadAreKeptAndNeverWritten) {
    SetContent({2});
    const std::string good = R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},)"
                             R"("game_manager":{"hint_count":5}})";
    enum class Kind { Fifo, Folder, NoPermission };
    const struct {
        const char* name;
        Kind kind;
        const char* unreadable; // the file that cannot be read
        bool otherIsGood;       // the other file holds a good save
    } cases[] = {
        {"save a FIFO, good backup", Kind::Fifo, "save.json", true},
        {"save a FIFO, no backup", Kind::Fifo, "save.json", false},
        {"save a folder, good backup", Kind::Folder, "save.json", true},
        {"save without read permission", Kind::NoPermission, "save.json", true},
        {"backup a FIFO, good save", Kind::Fifo, "save_backup.json", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::NoPermission && geteuid() == 0) {
            std::cout << "skipped as root (every file is readable): " << c.name << "\n";
            continue;
        }
        enginetest::TempDir caseDir;
        engine::Device caseDevice(caseDir.Path());
        engine.GetServices().device = &caseDevice;
        const std::string other = std::string(c.unreadable) == "save.json" ? "save_backup.json" : "save.json";
        const std::filesystem::path target = caseDir / c.unreadable;
        switch (c.kind) {
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
            break;
        case Kind::Folder:
            caseDir.Write(std::string(c.unreadable) + "/inside", "kept");
            break;
        case Kind::NoPermission:
            caseDir.Write(c.unreadable, good);
            std::filesystem::permissions(target, std::filesystem::perms::none);
            break;
        }
        if (c.otherIsGood) caseDir.Write(other, good);
        const std::size_t from = engine::Log::Count();

        Game g{engine};
        auto record = g.saves->LoadSave(GameManager::SAVE_ID);
        EXPECT_EQ(record.has_value(), c.otherIsGood);
        EXPECT_TRUE(engine::Log::Contains("SaveManager: cannot read " + target.string(), from));
        EXPECT_TRUE(g.saves->FoundUnusableSave());
        if (!g.game->LoadSaveRecord(record)) g.game->CreateLevelSaveData();
        g.game->HintCount = 6;

        EXPECT_FALSE(g.saves->Save()) << "a file left unsaved was reported as saved";
        EXPECT_TRUE(engine::Log::Contains(target.string() + " could not be read; it is left as it is", from));
        switch (c.kind) {
        case Kind::Fifo:
            EXPECT_EQ(std::filesystem::status(target).type(), std::filesystem::file_type::fifo);
            break;
        case Kind::Folder:
            EXPECT_EQ(Slurp(target / "inside"), "kept");
            break;
        case Kind::NoPermission:
            std::filesystem::permissions(target, std::filesystem::perms::owner_read);
            EXPECT_EQ(Slurp(target), good);
            break;
        }
        EXPECT_EQ(Json::parse(Slurp(caseDir / other))["game_manager"]["hint_count"], 6);
        for (const auto& name : FileNames(caseDir.Path()))
            EXPECT_EQ(name.find(".broken"), std::string::npos) << name;
    }
    engine.GetServices().device = device.get();
}

// Until every participant has its records, a save would replace the player's progress with an empty
// state: the files stay byte for byte as they were, however the run ends.
TEST_F(SaveManagerTest, NothingIsWrittenBeforeTheRecordsAreLoaded) {
    SetContent({2, 2});
    const std::string progress =
        R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true},)"
        R"("game_manager":{"last_level_completed":1,"last_section_completed":0,"level_save_data":[)"
        R"({"level_number":0,"stage_id":1,"status":2,"hint":"1,0,0,0,0,0,0,0,0,0","clearLevel":2},)"
        R"({"level_number":1,"stage_id":2,"status":0,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":0}],)"
        R"("is_review_done":false,"is_tutorial_played":true,"review_count":3,"hint_count":4}})";
    const struct {
        const char* name;
        std::function<void(SaveManager&, GameManager&)> end; // how the run ends before the records load
    } cases[] = {
        {"paused", [](SaveManager& s, GameManager&) { s.OnApplicationPause(true); }},
        {"quit", [](SaveManager& s, GameManager&) { s.OnApplicationQuit(); }},
        {"game manager gone first at shutdown",
         [](SaveManager& s, GameManager& game) {
             s.Retire(game);
             (void)s.Save();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("save.json", progress);
        dir.Write("save_backup.json", progress);
        {
            Game g{engine};
            g.sound.music = false;
            ASSERT_TRUE(g.saves->LoadSave(g.sound)); // the sound manager loads at once, the game manager later
            c.end(*g.saves, *g.game);
        }
        EXPECT_EQ(Slurp(dir / "save.json"), progress);
        EXPECT_EQ(Slurp(dir / "save_backup.json"), progress);
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"save.json", "save_backup.json"}));
    }

    // Paused before the game manager has even registered: its part, read at start, is written back.
    {
        auto* saves = Game::Inactive(engine).AddComponent<SaveManager>();
        SoundRecord sound;
        sound.music = false;
        saves->Register(sound);
        ASSERT_TRUE(saves->LoadSave(sound));
        saves->OnApplicationPause(true);
        EXPECT_EQ(Slurp(dir / "save.json"), progress);
        EXPECT_EQ(Slurp(dir / "save_backup.json"), progress);
    }

    // Once loaded, the next save writes the records.
    Game g{engine};
    g.sound.music = false;
    ASSERT_TRUE(g.game->LoadSaveRecord(g.saves->LoadSave(GameManager::SAVE_ID)));
    g.game->HintCount = 5;
    ASSERT_TRUE(g.saves->Save());
    EXPECT_EQ(Json::parse(Slurp(dir / "save.json"))["game_manager"]["hint_count"], 5);
    EXPECT_EQ(Slurp(dir / "save.json"), Slurp(dir / "save_backup.json"));
}

TEST_F(SaveManagerTest, UnreadableSaveAndBackupAreKeptAsideNotOverwritten) {
    SetContent({3, 3});
    const std::string tornSave = R"({"sound_manager":{"is_music_on":tr)";
    const std::string tornBackup = R"({"game_manager":{"level_save_data":[{"level_n)";
    dir.Write("save.json", tornSave);
    dir.Write("save_backup.json", tornBackup);
    dir.Write("save.json.broken-1", "an earlier casualty");

    Game g{engine};
    EXPECT_FALSE(g.game->LoadSaveRecord(g.saves->LoadSave(GameManager::SAVE_ID))); // a fresh start
    EXPECT_FALSE(g.saves->LoadSave(g.sound));
    g.game->CreateLevelSaveData();
    ASSERT_TRUE(g.saves->Save());

    EXPECT_EQ(Slurp(dir / "save.json.broken-1"), "an earlier casualty");
    EXPECT_EQ(Slurp(dir / "save.json.broken-2"), tornSave);
    EXPECT_EQ(Slurp(dir / "save_backup.json.broken-1"), tornBackup);
    EXPECT_TRUE(Json::parse(Slurp(dir / "save.json")).contains("game_manager"));
    EXPECT_EQ(Slurp(dir / "save.json"), Slurp(dir / "save_backup.json"));
}

TEST_F(SaveManagerTest, FullDiskLeavesThePreviousSaveInPlace) {
    SetContent({2, 2});
    Game g{engine};
    g.game->CreateLevelSaveData();
    ASSERT_TRUE(g.saves->Save());
    const std::string before = Slurp(dir / "save.json");

    // Content grew to many stages: the new text no longer fits under the file size limit.
    std::vector<int> many(400, 3);
    SetContent(many);
    g.game->levelSaveDatas.Clear();
    g.game->levelSaveDataList.clear();
    g.game->CreateLevelSaveData();
    bool saved = true;
    {
        rlimit saved_limit{};
        getrlimit(RLIMIT_FSIZE, &saved_limit);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_limit;
        limit.rlim_cur = before.size() + 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        saved = g.saves->Save();
        setrlimit(RLIMIT_FSIZE, &saved_limit);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_FALSE(saved) << "a failed write was reported as a success";
    EXPECT_TRUE(engine::Log::Contains("could not write " + (dir / "save.json").string()));
    EXPECT_EQ(Slurp(dir / "save.json"), before);
    EXPECT_EQ(Slurp(dir / "save_backup.json"), before);
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"save.json", "save_backup.json"}));

    // With room again the progress in memory reaches the disk.
    ASSERT_TRUE(g.saves->Save());
    EXPECT_EQ(Json::parse(Slurp(dir / "save.json"))["game_manager"]["level_save_data"].size(), 400u);
}

TEST_F(SaveManagerTest, ParticipantsGoneBeforeTheLastSaveKeepTheirRecord) {
    SetContent({2});
    engine::Node& node = Game::Inactive(engine);
    auto* saves = node.AddComponent<SaveManager>();
    SoundRecord sound;
    saves->Register(sound);
    {
        engine::Node& gameNode = Game::Inactive(engine);
        auto* game = gameNode.AddComponent<GameManager>();
        saves->Register(*game);
        saves->Register(*game); // once only
        game->CreateLevelSaveData();
        game->HintCount = 3;
        saves->Retire(*game); // what its OnDestroy does at shutdown
        gameNode.Destroy();
        engine.Scene().FlushDestroyed();
    }
    ASSERT_TRUE(saves->Save());
    const Json written = Json::parse(Slurp(dir / "save.json"));
    EXPECT_EQ(saves->Saveables(), (std::vector<std::string>{"sound_manager", "game_manager"}));
    EXPECT_EQ(written["game_manager"]["hint_count"], 3);
    EXPECT_EQ(written["game_manager"]["level_save_data"].size(), 1u);
}

TEST_F(SaveManagerTest, DuplicateSaveIdIsAnErrorAndTheFirstRecordStays) {
    engine::Node& node = Game::Inactive(engine);
    auto* saves = node.AddComponent<SaveManager>();
    SoundRecord first, second;
    second.music = false;
    saves->Register(first);
    saves->Register(second);
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(Slurp(dir / "save.json"), R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})");
    EXPECT_TRUE(engine::Log::Contains("two participants use the save id \"sound_manager\""));
}

// A child process saves in a loop and is killed at random moments; every load afterwards must find a
// complete save, the one just written or the one before, never a torn file.
TEST_F(SaveManagerTest, KilledWhileSavingNeverLeavesATornSave) {
    SetContent({5, 5, 5, 5, 5, 5, 5, 5});
    constexpr int ROUNDS = 60;
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    std::int64_t lastLoaded = -1;
    int roundsWithSaves = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Game g{engine};
            g.game->CreateLevelSaveData();
            // Reading what is on disk comes first; the kill is timed from the saving loop on, so that a busy
            // machine slows both sides alike.
            (void)g.saves->LoadSave(GameManager::SAVE_ID);
            (void)!write(ready[1], "r", 1);
            for (std::int32_t generation = round * 100000;; ++generation) {
                // Every field of a generation carries its number, so a mix of two would show.
                g.game->LastCompletedSection = generation;
                for (auto& record : g.game->levelSaveDataList)
                    record->clearLevel = generation;
                (void)g.saves->Save();
            }
        }
        close(ready[1]);
        char byte = 0;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const char* file : {"save.json", "save_backup.json"}) {
            if (auto text = engine::ReadFile(dir / file)) {
                ASSERT_TRUE(Json::parse(*text, nullptr, false).is_object()) << file << " torn in round " << round;
            }
        }
        Game next{engine};
        auto record = next.saves->LoadSave(GameManager::SAVE_ID);
        if (!record) {
            ASSERT_EQ(lastLoaded, -1) << "a save that existed was lost in round " << round;
            continue;
        }
        const std::int64_t generation = (*record)["last_section_completed"].get<std::int64_t>();
        ASSERT_EQ((*record)["level_save_data"].size(), 8u);
        for (const auto& entry : (*record)["level_save_data"])
            ASSERT_EQ(entry["clearLevel"], generation);
        ASSERT_GE(generation, lastLoaded) << "went back to an older save in round " << round;
        if (generation / 100000 == round) ++roundsWithSaves;
        lastLoaded = generation;
    }
    EXPECT_GT(roundsWithSaves, ROUNDS / 4) << "the child rarely got to save; the test proved little";
    // Loading sweeps away the temporary files the kills left behind.
    Game last{engine};
    (void)last.saves->LoadSave(GameManager::SAVE_ID);
    for (const auto& name : FileNames(dir.Path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

namespace {

/// A participant that notes on which thread its record was made.
class ThreadNoting : public ISaveable {
public:
    std::atomic<std::thread::id> madeOn{};
    [[nodiscard]] std::string SaveId() const override { return "noting"; }
    [[nodiscard]] Json Save() override {
        madeOn = std::this_thread::get_id();
        return Json{{"n", 1}};
    }
    [[nodiscard]] std::function<Json()> SaveLater() override {
        return [this] { return Save(); };
    }
};

} // namespace

// A result recorded in a frame costs the frame a copy of the records: they are made into the save's text on the
// writer, from the state as it was when the result was recorded.
TEST_F(SaveManagerTest, TheRecordMadeLaterIsTheOneOfTheStateWhenItWasAskedFor) {
    SetContent({4, 2, 5});
    Game g{engine};
    g.game->CreateLevelSaveData();
    g.game->AddClearCount(0, 3);
    std::function<Json()> later = g.game->SaveRecordLater();
    const Json now = g.game->SaveRecord();
    g.game->GetLevelSaveData(1)->hints = "1,1,0,0,0,0,0,0,0,0";
    g.game->HintCount = 7;
    EXPECT_EQ(later(), now) << "the copy taken then, not the state since";
    EXPECT_NE(g.game->SaveRecord(), now);
}

TEST_F(SaveManagerTest, ASaveThatDoesNotWaitMakesItsRecordsOnTheWriter) {
    engine::Node* node = engine.Scene().CreateChild("Saver");
    auto* saves = node->AddComponent<SaveManager>();
    ThreadNoting noting;
    saves->Register(noting);
    saves->SaveSoon();
    engine.RunFrame(1.0 / 60);
    ASSERT_TRUE(saves->Flush());
    EXPECT_EQ(Slurp(dir / "save.json"), R"({"noting":{"n":1}})");
    EXPECT_EQ(Slurp(dir / "save_backup.json"), R"({"noting":{"n":1}})");
    EXPECT_NE(noting.madeOn.load(), std::this_thread::get_id());

    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(noting.madeOn.load(), std::this_thread::get_id()) << "a save that waits makes it here";
    node->Destroy();
}

// A save hands over the stage records in blocks and makes anew only the text of blocks with a change: whatever
// changed, and wherever, the text is that of the whole record, and it is the record of the state when it was
// asked for.
TEST_F(SaveManagerTest, TheRecordTextMadeFromChangedBlocksIsTheTextOfTheWholeRecord) {
    SetContent(std::vector<int>(200, 3));
    Game g{engine};
    g.game->CreateLevelSaveData();
    GameManager& game = *g.game;
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a hint in the first block", [&] { game.GetLevelSaveData(3)->hints = "1,0,0,0,0,0,0,0,0,0"; }},
        {"a clear in a middle block", [&] { game.AddClearCount(100, 2); }},
        {"the last stage opened", [&] { game.GetLevelSaveData(199)->status = LevelSaveData::STATUS_OPEN; }},
        {"a record replaced",
         [&] {
             auto record = std::make_shared<LevelSaveData>(*game.GetLevelSaveData(64));
             record->clearLevel = 3;
             game.levelSaveDatas.Set(64, record);
         }},
        {"a record added past the content", [&] { game.GetLevelSaveData(250)->stageId = 251; }},
        {"a counter only", [&] { game.HintCount = 4; }},
        {"a hint back as it was", [&] { game.GetLevelSaveData(3)->hints = LevelSaveData::DEFAULT_HINTS; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        const std::function<std::string()> later = game.SaveRecordTextLater();
        const std::string whole = Utilities::ConvertToJsonString(game.SaveRecord());
        game.GetLevelSaveData(130)->clearLevel += 1; // after it was asked for: not in it
        EXPECT_EQ(later(), whole);
    }
}
