/*
 * Checks how GameProgress creates stage records from the content, loads them from a save, moves
 * the resume point and adds up clears. SetContent comes first in each test, since the records are
 * laid out over its stages; then CreateLevelSaveData or LoadSaveRecord fills the progress. The
 * records are reachable two ways, through the list levelSaveDataList and by zero-based level
 * number through levelSaveDatas, and several tests check that both agree. The resume point travels
 * through the preferences, apart from the save record.
 */
#include <limits>

#include "core/CoreFixture.h"
#include "core/GameProgress.h"

using coretest::CoreTest;
using Json = Utilities::JsonValue;

namespace {

// These numbers go into the save as they are: an open stage is written as 0, a locked one as 1, a
// cleared one as 2 and a record made on request as 3. Renumbering them would change what existing
// saves mean.
constexpr int OPEN = LevelSaveData::STATUS_OPEN;
constexpr int LOCK = LevelSaveData::STATUS_LOCK;
constexpr int CLEAR = LevelSaveData::STATUS_CLEAR;
constexpr int NONE = LevelSaveData::STATUS_NONE;

std::vector<int> Statuses(const GameProgress& p) {
    std::vector<int> statuses;
    for (const auto& record : p.levelSaveDataList)
        statuses.push_back(record->status);
    return statuses;
}

/// A "game_manager" record with one entry per status, stage ids counted from 1.
Json SavedRecord(const std::vector<int>& statuses) {
    // Level numbers count from 0 while stage ids count from 1, and clearLevel is the index plus 2,
    // so a record can be recognised after loading. The entry at index 3 has stage id 4 and clear
    // level 5.
    Json stages = Json::array();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        stages.push_back(Json{{"level_number", i},
                              {"stage_id", i + 1},
                              {"status", statuses[i]},
                              {"hint", "1,1,0,0,0,0,0,0,0,0"},
                              {"clearLevel", static_cast<int>(i) + 2}});
    }
    return Json{{"last_level_completed", 0},
                {"last_section_completed", 0},
                {"level_save_data", stages},
                {"is_review_done", true},
                {"is_tutorial_played", true},
                {"review_count", 12},
                {"hint_count", 4}};
}

} // namespace

class GameProgressTest : public CoreTest {};

// The resume stage alone decides the statuses: stages before it are clear, it is open and later
// ones are locked. With a resume stage of 2, stages 0 and 1 are clear, 2 is open and 3 is locked.
TEST_F(GameProgressTest, NewSaveOpensTheResumeStageAndLocksTheRest) {
    SetContent({3, 3, 3, 3});
    const struct {
        int lastCompletedLevel;
        std::vector<int> statuses;
    } cases[] = {{0, {OPEN, LOCK, LOCK, LOCK}}, {2, {CLEAR, CLEAR, OPEN, LOCK}}};
    for (const auto& c : cases) {
        GameProgress p(&engine);
        p.LastCompletedLevel = c.lastCompletedLevel;
        p.CreateLevelSaveData();
        EXPECT_EQ(Statuses(p), c.statuses);
        // Compares the pointers, not the contents: list and lookup must share one record, or a
        // change made through one would be missed by the other.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.levelSaveDatas.Get(i), p.levelSaveDataList[i]);
    }
    EXPECT_TRUE(engine::Log::Contains("CreateLevelSaveData"));
}

// In each row the selection moves to the completed level plus one, even past the content: level 4
// of five stages selects 5. The return value is true only for the resume stage, 2, which also
// opens stage 3 and resets the section. The last stage returns false, yet sends the resume stage
// back to 0 and leaves the section alone.
TEST_F(GameProgressTest, LevelCompletedMovesTheResumePointOnlyFromTheResumeStage) {
    SetContent({2, 2, 2, 2, 2});
    const struct {
        const char* name;
        int level;
        bool result;
        int resumeStage, resumeSection, selected;
        std::vector<int> statuses;
    } cases[] = {
        {"the resume stage", 2, true, 3, 0, 3, {CLEAR, CLEAR, CLEAR, OPEN, LOCK}},
        {"an earlier stage, replayed", 1, false, 2, 1, 2, {CLEAR, CLEAR, OPEN, LOCK, LOCK}},
        {"the last stage", 4, false, 0, 1, 5, {CLEAR, CLEAR, OPEN, LOCK, CLEAR}},
    };
    for (const auto& c : cases) {
        GameProgress p(&engine);
        p.LastCompletedLevel = 2;
        p.CreateLevelSaveData();
        // Starts from a nonzero section so that a reset to 0 can be told from a section left
        // untouched.
        p.LastCompletedSection = 1;
        EXPECT_EQ(p.LevelCompleted(c.level), c.result) << c.name;
        EXPECT_EQ(p.LastCompletedLevel, c.resumeStage) << c.name;
        EXPECT_EQ(p.LastCompletedSection, c.resumeSection) << c.name;
        EXPECT_EQ(p.Flow().Stage(), c.selected) << c.name;
        EXPECT_EQ(p.Flow().StageName(), std::to_string(c.selected)) << c.name;
        EXPECT_EQ(Statuses(p), c.statuses) << c.name;
    }
}

// A request for an unknown level adds its record to the lookup but not to the list, which stays at
// 3. SaveRecord still writes 4 entries, so a save must not be built from the list alone.
TEST_F(GameProgressTest, GetLevelSaveDataMakesAMissingRecordAndTheSaveListsIt) {
    SetContent({1, 1, 1});
    GameProgress p(&engine);
    p.CreateLevelSaveData();
    auto record = p.GetLevelSaveData(9);
    EXPECT_EQ(record->status, NONE);
    EXPECT_EQ(record->hints, "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(p.GetLevelSaveData(9), record); // stored, not made again
    EXPECT_EQ(p.levelSaveDataList.size(), 3u);
    const Json saved = p.SaveRecord();
    const Json& entries = saved.at("level_save_data");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Utilities::ConvertToJsonString(entries[3]),
              R"({"level_number":9,"stage_id":0,"status":3,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":0})");
}

// Five saved stages against six in the content trigger the re-create path, which must reuse the
// loaded records and add only the missing one.
TEST_F(GameProgressTest, SaveWithFewerStagesThanTheContentKeepsLoadedRecordsInStageOrder) {
    SetContent({2, 2, 2, 2, 2, 2});
    // The saved record holds 0 for both the last level and the last section, so the 4 and 1
    // expected below show that the preferences win.
    prefs->SetInt("LAST_PLAYED_STAGE", 4);
    prefs->SetInt("LAST_PLAYED_SECTION", 1);
    GameProgress p(&engine);
    // Selects a stage before loading, so that the 0 expected afterwards proves that loading resets
    // the selection.
    p.Flow().Select(3, 0);
    ASSERT_TRUE(p.LoadSaveRecord(SavedRecord({CLEAR, CLEAR, CLEAR, CLEAR, OPEN})));

    EXPECT_TRUE(engine::Log::Contains("セーブデータを再作成"));
    EXPECT_EQ(p.LastCompletedLevel, 4);
    EXPECT_EQ(p.LastCompletedSection, 1);
    EXPECT_EQ(p.Flow().Stage(), 0);
    ASSERT_EQ(p.levelSaveDataList.size(), 6u);
    // The sixth stage has no saved record. It lies after resume stage 4, so its new record is
    // locked.
    EXPECT_EQ(Statuses(p), (std::vector<int>{CLEAR, CLEAR, CLEAR, CLEAR, OPEN, LOCK}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.levelSaveDataList[i]->stageId, i + 1) << i;
        EXPECT_EQ(p.levelSaveDatas.Get(i), p.levelSaveDataList[i]) << i;
    }
    // The loaded records are the ones kept: their clear levels and hints survive.
    EXPECT_EQ(p.levelSaveDataList[3]->clearLevel, 5);
    EXPECT_EQ(p.levelSaveDataList[3]->hints, "1,1,0,0,0,0,0,0,0,0");
    // The added record starts at clear level 0; a sixth saved one would have carried 7.
    EXPECT_EQ(p.levelSaveDataList[5]->clearLevel, 0);
    EXPECT_EQ(p.HintCount, 4);
    EXPECT_TRUE(p.IsTutorialPlayed);
}

// Seven saved stages against six in the content: the surplus record stays in both the list and the
// lookup, and nothing is re-created.
TEST_F(GameProgressTest, SaveWithMoreStagesThanTheContentIsKeptWhole) {
    SetContent({2, 2, 2, 2, 2, 2});
    GameProgress p(&engine);
    ASSERT_TRUE(p.LoadSaveRecord(SavedRecord({CLEAR, CLEAR, CLEAR, CLEAR, CLEAR, CLEAR, OPEN})));
    EXPECT_FALSE(engine::Log::Contains("セーブデータを再作成"));
    EXPECT_EQ(p.levelSaveDataList.size(), 7u);
    EXPECT_EQ(p.levelSaveDatas.Size(), 7u);
    EXPECT_EQ(p.ReviewCount, 12);
}

// Fields of the wrong type fall back one by one instead of failing the load: text for a number, a
// count past int32 and a number for a flag. The list entry 5 is no object and gives no record, so
// one record remains. Only a missing record or one that is no object makes LoadSaveRecord return
// false.
TEST_F(GameProgressTest, DamagedRecordFieldsReadAsDefaults) {
    SetContent({1});
    Json record = Json::parse(R"({"hint_count":"four","review_count":99999999999,"is_review_done":1,
        "level_save_data":[{"level_number":0,"stage_id":"one","status":null,"hint":7}, 5]})");
    GameProgress p(&engine);
    ASSERT_TRUE(p.LoadSaveRecord(record));
    EXPECT_EQ(p.HintCount, 0);
    EXPECT_EQ(p.ReviewCount, 0);
    EXPECT_FALSE(p.IsReviewDone);
    ASSERT_EQ(p.levelSaveDataList.size(), 1u);
    // The unreadable status becomes 0, the same number as an open stage, and the hint that is not
    // text becomes ten covered markers.
    EXPECT_EQ(*p.levelSaveDataList[0], (LevelSaveData{0, 0, 0, "0,0,0,0,0,0,0,0,0,0"}));
    EXPECT_FALSE(p.LoadSaveRecord(std::nullopt));
    EXPECT_FALSE(p.LoadSaveRecord(Json::array()));
}

TEST_F(GameProgressTest, ClearCountsAndFirstAttempts) {
    SetContent({4, 2, 5});
    GameProgress p(&engine);
    p.CreateLevelSaveData();
    // The section index is zero-based and the clear level is that index plus one, so section 4
    // gives 5. The later call for section 2 would give 3 and must not lower it.
    p.AddClearCount(0, 4);
    p.AddClearCount(0, 2);
    EXPECT_EQ(p.levelSaveDataList[0]->clearLevel, 5);
    p.AddClearCount(2, 1);
    EXPECT_EQ(p.GetAllStageCount(), 11);
    EXPECT_TRUE(engine::Log::Contains("Section ==11"));
    // Adds up the clear levels: 5 for stage 0, nothing for stage 1 and 2 for stage 2.
    EXPECT_EQ(p.GetAllClearCount(), 7);
    EXPECT_FALSE(p.GetFirstPlay());

    p.levelSaveDataList[0]->status = CLEAR;
    p.levelSaveDataList[2]->status = CLEAR;
    EXPECT_EQ(p.GetAllStageClearCount(), 2);
    // A stage marked clear counts with all its sections in the content, 4 + 5 = 9, whatever its
    // clear level says; the clear levels would give 7.
    EXPECT_EQ(p.GetAllSectionClearCount(), 9);
    EXPECT_TRUE(engine::Log::Contains("clearStage==9"));

    // The return value says whether the attempt was recorded, not whether it succeeded: the first
    // miss returns true, and a second attempt at the same section returns false.
    EXPECT_TRUE(p.SetFirstCheck(2, 0, true));
    EXPECT_TRUE(p.SetFirstCheck(2, 1, false));
    EXPECT_FALSE(p.SetFirstCheck(2, 1, true)); // missed first, cleared later: stays a miss
    EXPECT_TRUE(p.SetFirstCheck(2, 3, true));
    EXPECT_EQ(p.GetFirstCheck(2, 1), false);
    EXPECT_EQ(p.GetFirstClearCount(2), 2);
    // Sections 0, 1 and 3 have an entry, so three are finished, two of them cleared at first try.
    // Section 2 was skipped and does not count.
    EXPECT_EQ(p.GetFinishedSection(2), 3);
    EXPECT_EQ(p.GetFirstClearCount(7), 0);
    p.DeleteClearCount(2);
    EXPECT_TRUE(engine::Log::Contains("==== Data Cleared : stage2 ===="));
    EXPECT_EQ(p.GetFinishedSection(2), 0);
}

TEST_F(GameProgressTest, PreferenceKeys) {
    SetContent({3, 3, 3, 3});
    GameProgress p(&engine);
    p.LastCompletedLevel = 3;
    p.LastCompletedSection = 2;
    p.SaveLastStage();
    p.SaveLastSection();
    p.IsBGM = false;
    p.SetSoundSetting();
    EXPECT_EQ(prefs->GetInt("LAST_PLAYED_STAGE"), 3);
    EXPECT_EQ(prefs->GetInt("LAST_PLAYED_SECTION"), 2);
    EXPECT_EQ(prefs->GetInt("SOUND_SETTING"), 0);
    EXPECT_EQ(engine::Prefs(dir / "prefs.json").GetInt("LAST_PLAYED_STAGE"), 3); // on disk already

    // A second progress object starts without these values, so what it reports must have come
    // through the preferences.
    GameProgress q(&engine);
    q.LoadLastStage();
    q.LoadLastSection();
    EXPECT_EQ(q.LastCompletedLevel, 3);
    EXPECT_EQ(q.LastCompletedSection, 2);
    EXPECT_FALSE(q.LoadSoundSetting());

    q.SetPlayStageIdAndSectionId(3, 0);
    EXPECT_EQ(prefs->GetInt("play_3_0"), 1);
    EXPECT_TRUE(engine::Log::Contains("SetPlayId play_3_0"));
    EXPECT_TRUE(q.GetPlayStageIdAndSectionId(3, 0));
    EXPECT_TRUE(engine::Log::Contains("GetPlayId play_3_0 = 1"));
    // A section without a stored key reads as not played.
    EXPECT_FALSE(q.GetPlayStageIdAndSectionId(3, 1));

    for (int s = 0; s < 3; ++s)
        q.SetPlayStageIdAndSectionId(1, s);
    q.DeletePlayStageIdAndSectionId(1);
    EXPECT_FALSE(prefs->HasKey("play_1_0"));
    EXPECT_FALSE(prefs->HasKey("play_1_1"));
    EXPECT_TRUE(prefs->HasKey("play_1_2")); // the last section's marker stays
    EXPECT_EQ(engine::Log::CountOf("DeletePlayId play_1_"), 2u);

    // The map iterates in key order, which keeps the saved text the same from run to run.
    const std::map<std::string, int> values{{"a", 1}, {"b", -2}};
    const Json saved = GameProgress::SaveValues(values);
    EXPECT_EQ(Utilities::ConvertToJsonString(saved), R"([{"key":"a","value":1},{"key":"b","value":-2}])");
    EXPECT_EQ(GameProgress::LoadValues(saved), values);
}

// Stage ids come from the content, clear levels from the save and the resume point from the
// preferences, so each can sit at an end of the int32 range; the rules stay defined there (an overflow
// fails the sanitizer build) and give the nearest meaningful answer.
TEST_F(GameProgressTest, NumbersAtTheEndsOfTheInt32RangeDoNotOverflow) {
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    {
        SCOPED_TRACE("stage id -2147483648 in the content");
        SetContent({2, 2, 2});
        // The lookup key is the stage id minus one. For the smallest int32 that subtraction has no
        // result, and a wrapped one would file the record under MAX, which the Contains check
        // rules out.
        RemoteDataManager::Content(engine).remoteData->Data[1].StageId = MIN;
        GameProgress p(&engine);
        p.CreateLevelSaveData();
        ASSERT_EQ(p.levelSaveDataList.size(), 3u);
        EXPECT_EQ(p.levelSaveDataList[1]->stageId, MIN);
        EXPECT_EQ(p.levelSaveDatas.Size(), 2u) << "the stage with no key below its id gets none";
        EXPECT_FALSE(p.levelSaveDatas.Contains(MAX));
        EXPECT_TRUE(engine::Log::Contains("stage id -2147483648 has no save record key"));
        // The re-create path of a short save meets the same id.
        GameProgress q(&engine);
        ASSERT_TRUE(q.LoadSaveRecord(SavedRecord({CLEAR})));
        EXPECT_EQ(q.levelSaveDataList.size(), 3u);
        EXPECT_EQ(q.levelSaveDataList[1]->stageId, MIN);
    }
    {
        SCOPED_TRACE("LAST_PLAYED_STAGE 2147483647 in the preferences");
        SetContent({2, 2, 2});
        prefs->SetInt(GameProgress::LAST_PLAYED_STAGE, MAX);
        GameProgress p(&engine);
        p.LoadLastStage();
        p.CreateLevelSaveData();
        EXPECT_EQ(Statuses(p), (std::vector<int>{CLEAR, CLEAR, CLEAR})) << "every stage lies before the resume point";
        // MAX is the resume stage here, so the call returns true, but there is no next number: the
        // resume stage and the selection both stay at MAX.
        EXPECT_TRUE(p.LevelCompleted(MAX));
        EXPECT_EQ(p.LastCompletedLevel, MAX);
        EXPECT_EQ(p.Flow().Stage(), MAX);
        EXPECT_EQ(p.Flow().StageName(), "2147483647");
        // The section index plus one would overflow, so the clear level is held at MAX.
        p.AddClearCount(0, MAX);
        EXPECT_EQ(p.levelSaveDataList[0]->clearLevel, MAX);
    }
    {
        SCOPED_TRACE("clear levels of 2147483647 in the save");
        SetContent({2, 2, 2});
        Json record = SavedRecord({CLEAR, CLEAR, OPEN});
        for (auto& entry : record["level_save_data"])
            entry["clearLevel"] = MAX;
        GameProgress p(&engine);
        ASSERT_TRUE(p.LoadSaveRecord(record));
        // Three clear levels of MAX add up far beyond int32; the total stops at MAX instead of
        // wrapping to a wrong count.
        EXPECT_EQ(p.GetAllClearCount(), MAX);
    }
}
