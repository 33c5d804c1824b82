/*
 * Keeps the player's progress: stage records in a map keyed by StageId - 1, a list that shares
 * those record objects, the resume point and the counters. Loading fills map and list and adds
 * records for stages new to the content. Saving copies the live state first and returns a function
 * that builds the output from the copy, so play can go on meanwhile. The progress rules change
 * records in place, which makes a change visible through both map and list. The resume point is
 * also kept in the preferences, and it is from there that it is loaded.
 */
#include "core/GameProgress.h"

#include "engine/Engine.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "content/RemoteDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Services.h"

namespace {

using engine::Log;
using Json = Utilities::JsonValue;

// Fields of a loaded record: a missing or mistyped key reads as its default, so a hand-edited or damaged
// save never stops the game.
std::int32_t ReadInt(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    // Read as 64 bits first, because a direct 32-bit read would wrap: 4294967297 would come out as
    // 1 instead of the default 0.
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

bool ReadBool(const Json& object, const char* key) {
    auto it = object.find(key);
    // Only a JSON true counts; a number 1 or the text "true" reads as false.
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::string ReadString(const Json& object, const char* key, const char* fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Stage, section and count values come from the content, the save and the preferences, so any of them
// can sit at the ends of the int32 range: sums and successors are taken without overflowing.

constexpr std::int32_t INT32_MAX_VALUE = std::numeric_limits<std::int32_t>::max();

/// value + 1, held at the largest int32.
std::int32_t Successor(std::int32_t value) { return value == INT32_MAX_VALUE ? value : value + 1; }

/// A sum held inside the int32 range.
std::int32_t Clamp(std::int64_t sum) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), INT32_MAX_VALUE));
}

/// The map key of a stage's record (StageId - 1); nothing for the one id that has no key below it.
std::optional<int> StageKey(std::int32_t stageId) {
    if (stageId == std::numeric_limits<std::int32_t>::min()) {
        Log::Warning("stage id " + std::to_string(stageId) +
                     " has no save record key; its record is kept in the list only");
        return std::nullopt;
    }
    return stageId - 1;
}

/// Empty when `object[key]` is absent or a whole number from min to max, else what is wrong with it.
std::string RangeProblem(const Json& object, const char* key, std::int64_t min, std::int64_t max) {
    auto it = object.find(key);
    if (it == object.end()) return "";
    // Unsigned numbers are tested on their own, since one above the signed 64-bit range would turn
    // negative if read as signed. Only max is compared here, so callers must pass a min no higher
    // than 0 and a max that is not negative.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) return "";
    // The JSON library reports unsigned values as integers too, hence the second condition.
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        const auto value = it->get<std::int64_t>();
        if (value >= min && value <= max) return "";
    }
    const std::string found = it->is_number() ? it->dump() : std::string("a ") + it->type_name();
    return "\"" + std::string(key) + "\" is " + found + ", not a whole number from " + std::to_string(min) + " to " +
           std::to_string(max);
}

/// Empty when `object[key]` is absent or of the JSON kind `is` tests for.
std::string KindProblem(const Json& object, const char* key, bool (Json::*is)() const noexcept, const char* kind) {
    auto it = object.find(key);
    // The kind test comes in as a pointer to a member function, so one helper serves both flags
    // and texts.
    if (it == object.end() || ((*it).*is)()) return "";
    return "\"" + std::string(key) + "\" is a " + it->type_name() + ", not " + kind;
}

} // namespace

// The stage list is handed over on each access, so the flow works with the loader's present
// content. Code that uses _flow directly relies on an earlier call of this.
PlayFlow& GameProgress::Flow() {
    _flow.SetStages(RemoteDataManager::GetData(ProgressWorld()));
    return _flow;
}

const PlayFlow& GameProgress::Flow() const {
    _flow.SetStages(RemoteDataManager::GetData(ProgressWorld()));
    return _flow;
}

int GameProgress::StageCount() const { return static_cast<int>(RemoteDataManager::GetData(ProgressWorld()).size()); }

int GameProgress::SectionCount(int stage) const {
    const auto& stages = RemoteDataManager::GetData(ProgressWorld());
    // A stage outside the content has 0 sections, so loops that run up to this count simply do
    // nothing for it.
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return 0;
    return static_cast<int>(stages[stage].Section.size());
}

// --- save record ---

namespace {

/// What the "game_manager" record is made of, copied out of the live state.
struct RecordState {
    std::vector<std::pair<int, LevelSaveData>> stages;
    std::int32_t lastLevel = 0, lastSection = 0, reviewCount = 0, hintCount = 0;
    bool reviewDone = false, tutorialPlayed = false;
};

// LoadSaveRecord and SaveRecordProblem look for these same key names; a name changed only here
// would read back as its default.
Json EntryOf(int key, const LevelSaveData& record) {
    Json entry = Json::object();
    entry["level_number"] = key;
    entry["stage_id"] = record.stageId;
    entry["status"] = record.status;
    entry["hint"] = record.hints;
    entry["clearLevel"] = record.clearLevel;
    return entry;
}

/// The record with the stage list as given.
Json RecordOf(const RecordState& state, Json stages) {
    Json record = Json::object();
    record["last_level_completed"] = state.lastLevel;
    record["last_section_completed"] = state.lastSection;
    record["level_save_data"] = std::move(stages);
    record["is_review_done"] = state.reviewDone;
    record["is_tutorial_played"] = state.tutorialPlayed;
    record["review_count"] = state.reviewCount;
    record["hint_count"] = state.hintCount;
    return record;
}

Json RecordOf(const RecordState& state) {
    Json stages = Json::array();
    // The JSON type has no reserve of its own, so the room is reserved in the array underneath.
    stages.get_ref<Json::array_t&>().reserve(state.stages.size());
    for (const auto& [key, record] : state.stages)
        stages.push_back(EntryOf(key, record));
    return RecordOf(state, std::move(stages));
}

/// Stages per block handed over: a change copies and writes anew this many stages.
constexpr std::size_t STAGES_PER_BLOCK = 64;

} // namespace

struct GameProgress::StageBlock {
    std::vector<std::pair<int, LevelSaveData>> stages;
    /// The entries' text, comma-separated; made once, by whichever save first needs it.
    mutable std::once_flag made;
    mutable std::string text;

    const std::string& Text() const {
        // A block can belong to several saves that are still pending. call_once lets one of them
        // build the text while the others wait, and after that the text is only read.
        std::call_once(made, [this] {
            for (const auto& [key, record] : stages) {
                // An empty text marks the first entry, which takes no comma before it.
                if (!text.empty()) text += ',';
                text += Utilities::ConvertToJsonString(EntryOf(key, record));
            }
        });
        return text;
    }
};

namespace {} // namespace

std::function<Json()> GameProgress::SaveRecordLater() const {
    // The records are copied by value, so later play does not reach the returned function. The
    // shared pointer keeps the copy alive and makes the function cheap to copy.
    auto state = std::make_shared<RecordState>();
    state->stages.reserve(levelSaveDatas.Size());
    for (const auto& [key, record] : levelSaveDatas) {
        // Empty slots are left out; each entry carries its own key, so a gap in the map does not
        // shift the records after it.
        if (record) state->stages.emplace_back(key, *record);
    }
    state->lastLevel = LastCompletedLevel;
    state->lastSection = LastCompletedSection;
    state->reviewDone = IsReviewDone;
    state->tutorialPlayed = IsTutorialPlayed;
    state->reviewCount = ReviewCount;
    state->hintCount = HintCount;
    return [state] { return RecordOf(*state); };
}

std::function<std::string()> GameProgress::SaveRecordTextLater() const {
    // Goes through the live records in windows of up to 64 and turns each window into a block. A
    // window that equals the block last handed over at the same position reuses that block
    // together with its finished text. With 200 stages there are blocks of 64, 64, 64 and 8, and a
    // change to one stage copies just the block it is in.
    RecordState scalars;
    scalars.lastLevel = LastCompletedLevel;
    scalars.lastSection = LastCompletedSection;
    scalars.reviewDone = IsReviewDone;
    scalars.tutorialPlayed = IsTutorialPlayed;
    scalars.reviewCount = ReviewCount;
    scalars.hintCount = HintCount;

    std::vector<std::shared_ptr<const StageBlock>> blocks;
    blocks.reserve(levelSaveDatas.Size() / STAGES_PER_BLOCK + 1);
    // Holds pointers, because records are copied only when their block turns out to have changed.
    std::vector<std::pair<int, const LevelSaveData*>> window;
    window.reserve(STAGES_PER_BLOCK);
    const auto close = [&] {
        if (window.empty()) return;
        const std::size_t at = blocks.size();
        // Blocks are matched by position, so a record added near the start shifts those behind it
        // and their blocks are made anew.
        const StageBlock* saved = at < _savedBlocks.size() ? _savedBlocks[at].get() : nullptr;
        // The sizes are compared first because std::equal is given no end for the second range and
        // would read past a shorter block.
        const bool same =
            saved && saved->stages.size() == window.size() &&
            std::equal(window.begin(), window.end(), saved->stages.begin(), [](const auto& now, const auto& then) {
                return now.first == then.first && *now.second == then.second;
            });
        if (same) {
            // Shares the old block instead of copying it; blocks are const once handed over, so an
            // earlier save can still be using it.
            blocks.push_back(_savedBlocks[at]);
        } else {
            auto block = std::make_shared<StageBlock>();
            block->stages.reserve(window.size());
            for (const auto& [key, record] : window)
                block->stages.emplace_back(key, *record);
            blocks.push_back(std::move(block));
        }
        window.clear();
    };
    for (const auto& [key, record] : levelSaveDatas) {
        if (!record) continue;
        window.emplace_back(key, record.get());
        if (window.size() == STAGES_PER_BLOCK) close();
    }
    // Closes the last, partly filled window: of 130 records the loop closes two blocks of 64, and
    // this one takes the remaining 2. It does nothing when the loop left no rest.
    close();
    // Kept for the comparison in the next call, and copied here because the line below moves the
    // vector away.
    _savedBlocks = blocks;

    // The function captures the scalars and the shared blocks but no live record, so it can run
    // after the game state has moved on.
    return [scalars, blocks = std::move(blocks)] {
        // The record's own keys written by the same writer around an empty list, the stages spliced in.
        std::string text = Utilities::ConvertToJsonString(RecordOf(scalars, Json::array()));
        // Must match the writer's output to the character, with no space around the colon; a
        // change in how ConvertToJsonString formats has to be followed here.
        static constexpr std::string_view LIST = "\"level_save_data\":[";
        std::string stages;
        for (const auto& block : blocks) {
            const std::string& part = block->Text();
            if (part.empty()) continue;
            if (!stages.empty()) stages += ',';
            stages += part;
        }
        // Inserted right behind the opening bracket, so an empty list [] becomes [first,second]
        // and the closing bracket stays in place.
        text.insert(text.find(LIST) + LIST.size(), stages);
        return text;
    };
}

// Copies and builds in one step, so the immediate and the deferred save share one record layout.
Json GameProgress::SaveRecord() const { return SaveRecordLater()(); }

// Describes the first problem found, or returns an empty text. It is stricter than LoadSaveRecord,
// which quietly reads a mistyped value as its default; a key that is absent is accepted by both.
std::string GameProgress::SaveRecordProblem(const Json& record) {
    if (!record.is_object()) return std::string("a ") + record.type_name() + ", not a record";
    constexpr std::int64_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t MAX = INT32_MAX_VALUE;
    for (const char* key : {"last_level_completed", "last_section_completed", "review_count", "hint_count"}) {
        if (std::string problem = RangeProblem(record, key, 0, MAX); !problem.empty()) return problem;
    }
    for (const char* key : {"is_review_done", "is_tutorial_played"}) {
        if (std::string problem = KindProblem(record, key, &Json::is_boolean, "true or false"); !problem.empty())
            return problem;
    }
    auto stages = record.find("level_save_data");
    if (stages == record.end()) return "";
    if (!stages->is_array()) return std::string("\"level_save_data\" is a ") + stages->type_name() + ", not a list";
    for (std::size_t i = 0; i < stages->size(); ++i) {
        const Json& entry = (*stages)[i];
        // Each of the following tests runs only while this is still empty, so the first problem of
        // an entry is the one reported.
        std::string problem = entry.is_object() ? "" : std::string("a ") + entry.type_name() + ", not a record";
        if (problem.empty()) problem = RangeProblem(entry, "level_number", 0, MAX);
        if (problem.empty()) problem = RangeProblem(entry, "stage_id", MIN, MAX);
        // The range holds only as long as STATUS_OPEN is the lowest status value and STATUS_NONE
        // the highest.
        if (problem.empty())
            problem = RangeProblem(entry, "status", LevelSaveData::STATUS_OPEN, LevelSaveData::STATUS_NONE);
        if (problem.empty()) problem = RangeProblem(entry, "clearLevel", 0, MAX);
        if (problem.empty()) problem = KindProblem(entry, "hint", &Json::is_string, "a text");
        if (!problem.empty()) return "stage entry " + std::to_string(i) + ": " + problem;
    }
    return "";
}

bool GameProgress::LoadSaveRecord(const std::optional<Json>& record) {
    // Leaves before anything is changed, so the caller can still create fresh records. The saved
    // resume point is not read in this method; it comes from the preferences.
    if (!record || !record->is_object()) return false;
    HintCount = ReadInt(*record, "hint_count");
    ReviewCount = ReadInt(*record, "review_count");
    IsTutorialPlayed = ReadBool(*record, "is_tutorial_played");
    IsReviewDone = ReadBool(*record, "is_review_done");

    auto stages = record->find("level_save_data");
    if (stages != record->end() && stages->is_array()) {
        for (const Json& entry : *stages) {
            if (!entry.is_object()) continue;
            auto data = std::make_shared<LevelSaveData>();
            data->stageId = ReadInt(entry, "stage_id");
            data->status = ReadInt(entry, "status");
            data->hints = ReadString(entry, "hint", LevelSaveData::DEFAULT_HINTS);
            data->clearLevel = ReadInt(entry, "clearLevel");
            Log::Info("### Level Save Data = " + data->ToString());
            // Map and list get the same object, so a change made through one is seen in the other.
            // An entry without a usable level_number goes under key 0.
            levelSaveDatas.Set(ReadInt(entry, "level_number"), data);
            levelSaveDataList.push_back(std::move(data));
        }
    }
    Log::Info("### Level Save Data List Count = " + std::to_string(levelSaveDataList.size()));
    Log::Info("### Remote Data Length = " + std::to_string(StageCount()));
    _recordsLoaded = true;
    // Only the counts are compared: 12 records for 12 stages end here, while 10 records for 12
    // stages go on to be completed.
    if (static_cast<int>(levelSaveDataList.size()) >= StageCount()) return true;

    // The content grew since the save was written: keep what was loaded, add only the new stages.
    Log::Info("セーブデータを再作成");
    // The resume point has to be read before records are added, because NewStageRecord derives
    // their status from it.
    LoadLastStage();
    LoadLastSection();
    AddMissingLevelSaveData();
    StageClearCount = 0;
    Flow().Select(0, 0);
    return true;
}

std::shared_ptr<LevelSaveData> GameProgress::NewStageRecord(std::int32_t stageId) const {
    auto data = std::make_shared<LevelSaveData>();
    data->stageId = stageId;
    data->clearLevel = 0;
    // LastCompletedLevel counts stages from 0 and StageId from 1, hence the added 1, taken in 64
    // bits so that the largest int32 cannot overflow. With LastCompletedLevel 2 the resume id is
    // 3: ids 1 and 2 start as cleared, 3 as open and 4 onwards as locked.
    const std::int64_t resumeStageId = std::int64_t{LastCompletedLevel} + 1;
    data->status = stageId < resumeStageId    ? LevelSaveData::STATUS_CLEAR
                   : stageId == resumeStageId ? LevelSaveData::STATUS_OPEN
                                              : LevelSaveData::STATUS_LOCK;
    return data;
}

void GameProgress::CreateLevelSaveData() {
    for (const StageData& stage : RemoteDataManager::GetData(ProgressWorld())) {
        auto data = NewStageRecord(stage.StageId);
        // A stage whose id has no key still gets its list entry below, so the list stays in step
        // with the content. Both containers are expected to be empty beforehand.
        if (std::optional<int> key = StageKey(stage.StageId)) levelSaveDatas.Set(*key, data);
        levelSaveDataList.push_back(std::move(data));
    }
    _recordsLoaded = true;
    Log::Info("CreateLevelSaveData");
}

void GameProgress::AddMissingLevelSaveData() {
    const auto& stages = RemoteDataManager::GetData(ProgressWorld());
    // The list is rebuilt in content order from the map, in which known stages keep their records.
    // With saved keys 0, 1 and 5 and content ids 1 to 4, it becomes the records of keys 0 and 1,
    // new ones for 2 and 3, and then the one of key 5.
    std::vector<std::shared_ptr<LevelSaveData>> list;
    std::unordered_set<int> stageKeys;
    for (const StageData& stage : stages) {
        const std::optional<int> key = StageKey(stage.StageId);
        if (!key) {
            list.push_back(NewStageRecord(stage.StageId));
            continue;
        }
        if (!levelSaveDatas.Get(*key)) levelSaveDatas.Set(*key, NewStageRecord(stage.StageId));
        list.push_back(levelSaveDatas.Get(*key));
        stageKeys.insert(*key);
    }
    // Records of stages the content no longer has stay, after the content's stages.
    for (const auto& [key, record] : levelSaveDatas) {
        if (record && !stageKeys.contains(key)) list.push_back(record);
    }
    levelSaveDataList = std::move(list);
    Log::Info("CreateLevelSaveData");
}

bool GameProgress::KeepResumePointWithinRecords() {
    // Pulls the resume point back to what the records allow and returns true if it moved. Suppose
    // it stands at stage 5, stages 4 and 5 are locked, and stage 3 is open with 4 sections and
    // clear level 1: it moves to stage 3, section 1.
    const int stages = StageCount();
    // Without stages the upper bound below would be -1, and std::clamp needs an upper bound that
    // is not under the lower one.
    if (stages <= 0) return false;
    const auto locked = [this](int stage) {
        auto record = levelSaveDatas.Get(stage);
        return record && record->status == LevelSaveData::STATUS_LOCK;
    };
    const auto clearLevel = [this](int stage) {
        auto record = levelSaveDatas.Get(stage);
        // A damaged save can hold a negative clear level; it counts as 0 so that the section
        // cannot become negative.
        return record ? std::max(record->clearLevel, 0) : 0;
    };
    int stage = std::clamp(LastCompletedLevel, 0, stages - 1);
    int section = std::max(LastCompletedSection, 0);
    // A section number means something only within its stage, so it starts at 0 once the clamp has
    // moved the stage.
    if (stage != LastCompletedLevel) section = 0;
    if (locked(stage)) {
        // The walk back ends at stage 0 even if that one is locked too.
        while (stage > 0 && locked(stage))
            --stage;
        // The stage before a locked one is unfinished: it resumes at its first section not cleared.
        section = std::min(clearLevel(stage), std::max(SectionCount(stage) - 1, 0));
    }
    // Sections are cleared in order, so the resume section is never past the stage's clear level, nor past its
    // last section (clearing that one moves the resume point on to the next stage).
    if (levelSaveDatas.Get(stage)) section = std::min(section, clearLevel(stage));
    section = std::min(section, std::max(SectionCount(stage) - 1, 0));
    if (stage == LastCompletedLevel && section == LastCompletedSection) return false;
    Log::Warning("the resume point (stage " + std::to_string(LastCompletedLevel) + ", section " +
                 std::to_string(LastCompletedSection) + ") is ahead of the saved records; resuming at (stage " +
                 std::to_string(stage) + ", section " + std::to_string(section) + ")");
    LastCompletedLevel = stage;
    LastCompletedSection = section;
    // Both values are stored, so the next load reads the corrected pair.
    SaveLastStage();
    SaveLastSection();
    return true;
}

// Never returns null: an unknown index gets a default record, which goes into the map but not into
// the list. A caller that wants it in the list passes it to SetListElement.
std::shared_ptr<LevelSaveData> GameProgress::GetLevelSaveData(int index) {
    if (auto existing = levelSaveDatas.Get(index)) return existing;
    auto data = std::make_shared<LevelSaveData>();
    levelSaveDatas.Set(index, data);
    return data;
}

void GameProgress::SetListElement(int index, const std::shared_ptr<LevelSaveData>& record) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // With 3 records, index 2 replaces the last one, index 3 appends, and index 4 is only logged,
    // because filling a gap would need elements without a record.
    if (i < levelSaveDataList.size()) {
        levelSaveDataList[i] = record;
    } else if (i == levelSaveDataList.size()) {
        levelSaveDataList.push_back(record);
    } else {
        Log::Warning("levelSaveDataList has no element " + std::to_string(index) + " (" +
                     std::to_string(levelSaveDataList.size()) + " records)");
    }
}

// --- progress rules ---

bool GameProgress::LevelCompleted(int levelNumber) {
    // Marks a stage cleared, opens the one after it and moves the resume point if it stood on that
    // stage. With 5 stages and the resume point at 2, completing 2 moves it to 3 and returns true,
    // completing 1 leaves it and returns false, and completing 4 sets it back to 0 and returns
    // false. Neither preferences nor save files are written here.
    const int stageCount = StageCount();
    const bool lastStage = std::int64_t{levelNumber} + 1 == stageCount;
    if (lastStage) LastCompletedLevel = 0;
    const int resumeStage = lastStage ? 0 : LastCompletedLevel;

    bool advanced = false;
    if (levelNumber == resumeStage) {
        // Both conditions hold only for content with a single stage, since the last stage is
        // compared with 0.
        if (lastStage) {
            LastCompletedLevel = 0;
        } else {
            LastCompletedLevel = Successor(LastCompletedLevel);
            LastCompletedSection = 0;
        }
        advanced = true;
    }

    auto completed = GetLevelSaveData(levelNumber);
    if (completed->status != LevelSaveData::STATUS_CLEAR) {
        completed->status = LevelSaveData::STATUS_CLEAR;
        // The record may have been created just above and so be in the map only; this puts it in
        // the list as well.
        SetListElement(levelNumber, completed);
    }

    // The call to Flow() is evaluated before the arguments, so the stage list is refreshed before
    // _flow.Section() is read. The section stays as it is while the stage moves on by one.
    Flow().Select(Successor(levelNumber), _flow.Section());
    if (const int following = _flow.Stage(); following < stageCount) {
        auto next = GetLevelSaveData(following);
        // A following stage that is already open or cleared keeps its status, which matters when
        // an earlier stage is played again.
        if (next->status == LevelSaveData::STATUS_LOCK) {
            next->status = LevelSaveData::STATUS_OPEN;
            Log::Info(std::to_string(following));
            SetListElement(following, next);
        }
    }
    return advanced;
}

void GameProgress::AddClearCount(int stage, int section) {
    Log::Info("AddClearCount stage = " + std::to_string(stage));
    Log::Info("AddClearCount section = " + std::to_string(section));
    auto record = GetLevelSaveData(stage);
    // The clear level is a count, one more than the highest section cleared: finishing section 2
    // makes it 3, and playing section 0 again leaves it at 3.
    const std::int32_t cleared = Successor(section);
    if (cleared >= record->clearLevel) record->clearLevel = cleared;
}

int GameProgress::GetAllStageCount() const {
    std::int64_t total = 0;
    for (const StageData& stage : RemoteDataManager::GetData(ProgressWorld()))
        total += static_cast<std::int64_t>(stage.Section.size());
    const int sections = Clamp(total);
    Log::Info("Section ==" + std::to_string(sections));
    return sections;
}

int GameProgress::GetAllClearCount() const {
    // Added up in 64 bits, because clear levels come from the save and a few large ones would
    // overflow an int.
    std::int64_t cleared = 0;
    for (int key = 0; key < static_cast<int>(levelSaveDatas.Size()); ++key) {
        if (auto record = levelSaveDatas.Get(key)) cleared += record->clearLevel;
    }
    return Clamp(cleared);
}

namespace {

// Calls onStage with the position in the list, which callers use as the stage number, so the list
// has to be in content order. The shorter of list and content sets the end.
template <class F>
void ForEachClearedStage(int stageCount, const std::vector<std::shared_ptr<LevelSaveData>>& list, F&& onStage) {
    for (int i = 0; i < stageCount && i < static_cast<int>(list.size()); ++i) {
        if (list[i] && list[i]->status == LevelSaveData::STATUS_CLEAR) onStage(i);
    }
}

} // namespace

int GameProgress::GetAllStageClearCount() const {
    int stages = 0;
    ForEachClearedStage(StageCount(), levelSaveDataList, [&](int) { ++stages; });
    Log::Info("clearStage==" + std::to_string(stages));
    return stages;
}

int GameProgress::GetAllSectionClearCount() const {
    std::int64_t total = 0;
    // Takes the full section count of each cleared stage; sections cleared in a stage still under
    // way are not included, unlike in GetAllClearCount.
    ForEachClearedStage(StageCount(), levelSaveDataList, [&](int stage) { total += SectionCount(stage); });
    const int sections = Clamp(total);
    Log::Info("clearStage==" + std::to_string(sections));
    return sections;
}

bool GameProgress::GetFirstPlay() const {
    auto first = levelSaveDatas.Get(0);
    // A first stage without a record, or with no section cleared, both mean that play has yet to
    // begin.
    return !first || first->clearLevel == 0;
}

// --- first attempts ---

std::string GameProgress::FirstCheckKey(int stage, int section) {
    // The underscore keeps pairs apart: stage 1 with section 12 and stage 11 with section 2 would
    // otherwise both give 112.
    return std::to_string(stage) + "_" + std::to_string(section);
}

bool GameProgress::SetFirstCheck(int stage, int section, bool cleared) {
    // try_emplace leaves an existing entry alone, so the first result stands. A failure followed
    // by a clear stays recorded as false, and the second call returns false.
    return _firstCheck.try_emplace(FirstCheckKey(stage, section), cleared).second;
}

std::optional<bool> GameProgress::GetFirstCheck(int stage, int section) const {
    auto it = _firstCheck.find(FirstCheckKey(stage, section));
    // No value means not yet attempted, which differs from false, a first attempt that failed.
    if (it == _firstCheck.end()) return std::nullopt;
    return it->second;
}

int GameProgress::GetFirstClearCount(int stage) const {
    // Counts first attempts that succeeded. If the first three of four sections went true, false,
    // true and the fourth is unplayed, this gives 2, while GetFinishedSection gives 3.
    int count = 0;
    for (int i = 0; i < SectionCount(stage); ++i)
        count += GetFirstCheck(stage, i).value_or(false) ? 1 : 0;
    return count;
}

int GameProgress::GetFinishedSection(int stage) const {
    int count = 0;
    for (int i = 0; i < SectionCount(stage); ++i)
        count += GetFirstCheck(stage, i).has_value() ? 1 : 0;
    return count;
}

void GameProgress::DeleteClearCount(int stage) {
    // Forgets the first attempts only, so SetFirstCheck takes new results for the stage; the clear
    // levels in the stage records are not touched.
    for (int i = 0; i < SectionCount(stage); ++i)
        _firstCheck.erase(FirstCheckKey(stage, i));
    Log::Info("==== Data Cleared : stage" + std::to_string(stage) + " ====");
}

// --- preferences ---

engine::Prefs* GameProgress::Preferences() const {
    engine::Engine* world = ProgressWorld();
    engine::Prefs* prefs = world ? world->GetServices().prefs : nullptr;
    if (!prefs) Log::Warning("GameManager: no preference store; preferences read as 0 and are not kept");
    return prefs;
}

int GameProgress::ReadPref(const std::string& key) const {
    // Looks the store up itself instead of calling Preferences, so that reads do not log the
    // warning. A missing store and a missing key both give 0.
    engine::Engine* world = ProgressWorld();
    engine::Prefs* prefs = world ? world->GetServices().prefs : nullptr;
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void GameProgress::SaveLastStage() const {
    if (auto* prefs = Preferences()) prefs->SetInt(LAST_PLAYED_STAGE, LastCompletedLevel);
}

void GameProgress::SaveLastSection() const {
    if (auto* prefs = Preferences()) prefs->SetInt(LAST_PLAYED_SECTION, LastCompletedSection);
}

void GameProgress::LoadLastStage() { LastCompletedLevel = ReadPref(LAST_PLAYED_STAGE); }

void GameProgress::LoadLastSection() { LastCompletedSection = ReadPref(LAST_PLAYED_SECTION); }

bool GameProgress::LoadSoundSetting() {
    IsBGM = ReadPref(SOUND_SETTING) != 0;
    return IsBGM;
}

void GameProgress::SetSoundSetting() const {
    if (auto* prefs = Preferences()) prefs->SetInt(SOUND_SETTING, IsBGM ? 1 : 0);
}

std::string GameProgress::PlayMarkerKey(int stageId, int sectionId) {
    return PLAY_MARKER_PREFIX + std::to_string(stageId) + "_" + std::to_string(sectionId);
}

void GameProgress::SetPlayStageIdAndSectionId(int stageId, int sectionId) {
    const std::string key = PlayMarkerKey(stageId, sectionId);
    if (auto* prefs = Preferences()) prefs->SetInt(key, 1);
    Log::Info("SetPlayId " + key);
}

bool GameProgress::GetPlayStageIdAndSectionId(int stageId, int sectionId) const {
    const std::string key = PlayMarkerKey(stageId, sectionId);
    const int value = ReadPref(key);
    Log::Info("GetPlayId " + key + " = " + std::to_string(value));
    return value == 1;
}

void GameProgress::DeletePlayStageIdAndSectionId(int stageId) {
    engine::Prefs* prefs = Preferences();
    // The stage number serves both as a position in the content and as part of the key. The loop
    // ends before the last section: with 4 sections, the markers of 0 to 2 are deleted.
    for (int i = 0; i + 1 < SectionCount(stageId); ++i) {
        const std::string key = PlayMarkerKey(stageId, i);
        if (prefs) prefs->DeleteKey(key);
        Log::Info("DeletePlayId " + key);
    }
}

Json GameProgress::SaveValues(const std::map<std::string, int>& values) {
    Json list = Json::array();
    // Entries come out in key order, since they are taken from an ordered map.
    for (const auto& [key, value] : values)
        list.push_back(Json{{"key", key}, {"value", value}});
    return list;
}

std::map<std::string, int> GameProgress::LoadValues(const Json& values) {
    std::map<std::string, int> out;
    // Reads back the list made by SaveValues. Anything but a list gives an empty map, entries that
    // are not objects are skipped, and when a key is repeated the last value wins.
    if (!values.is_array()) return out;
    for (const Json& entry : values) {
        if (!entry.is_object()) continue;
        out[ReadString(entry, "key", "")] = ReadInt(entry, "value");
    }
    return out;
}
