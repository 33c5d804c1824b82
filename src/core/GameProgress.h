#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelSaveData.h"
#include "core/LevelSaveDataMap.h"
#include "core/PlayFlow.h"
#include "util/Utilities.h"

namespace engine {
class Prefs;
} // namespace engine

/// The run-time and progress state of the game manager and the rules by which stages open, clear and
/// count. Stage indices are 0-based positions in RemoteDataManager::GetData(GetWorld()); section indices are
/// positions in a stage's Section list. Values kept across runs go to the preference store.
namespace engine {
class Engine;
class Prefs;
} // namespace engine

class GameProgress {
public:
    // Preference keys.
    static constexpr const char* FIRST_OPEN_FLAG = "FIRST_OPEN_FLAG";
    static constexpr const char* SOUND_SETTING = "SOUND_SETTING";
    static constexpr const char* LAST_PLAYED_STAGE = "LAST_PLAYED_STAGE";
    static constexpr const char* LAST_PLAYED_SECTION = "LAST_PLAYED_SECTION";
    static constexpr const char* PLAY_MARKER_PREFIX = "play_";
    static constexpr const char* CPE_CLEAR_PREFIX = "CPE_CLEAR_";
    static constexpr const char* ADJUST_CLEAR_PREFIX = "ADJUST_CLEAR_";

    bool IsBGM = true;
    std::int32_t StageMissCount = 0;
    std::int32_t StageClearCount = 0;
    std::int32_t SelectedShindanNum = 0;
    std::int32_t ShindanScore = 0;
    std::vector<std::int32_t> ShindanResult;
    std::int32_t SelectedItemNumber = 0;
    /// The resume point: "start" plays this stage from this section.
    std::int32_t LastCompletedLevel = 0;
    std::int32_t LastCompletedSection = 0;
    bool IsFirstOpen = true;
    bool IsTutorialPlayed = false;
    bool IsReviewDone = false;
    /// Content and progress are ready.
    bool LoadDone = false;
    bool PlayContinue = false;
    std::int32_t RewardCount = 0;
    std::int32_t InterstitialCount = 0;
    std::int32_t TrapCount = 0;
    std::int32_t QATrapCount = 0;
    std::int32_t ReviewCount = 0;
    std::int32_t HintCount = 0;
    std::int32_t IsReview = 0;
    std::int32_t Click1st = 0;
    std::int32_t Click2nd = 0;
    std::int32_t CurrentRectangle = 0;
    std::int32_t CurrentTrapRectangle = 0;
    std::shared_ptr<LevelSaveData> ActiveLevelSaveData;

    /// Stage records by stage index, and the same records in stage order (element i is stage i's).
    LevelSaveDataMap levelSaveDatas;
    std::vector<std::shared_ptr<LevelSaveData>> levelSaveDataList;

    /// Progress over the content and preferences of `world` (the game manager's own world when it is one).
    explicit GameProgress(engine::Engine* world = nullptr) : _progressWorld(world) {}
    virtual ~GameProgress() = default;

    /// The stage and section being played, how play is entered and the play gate: written only through it.
    [[nodiscard]] PlayFlow& Flow();
    [[nodiscard]] const PlayFlow& Flow() const;

    // --- save record ---
    /// The "game_manager" record of the save file, built from the current state.
    [[nodiscard]] Utilities::JsonValue SaveRecord() const;
    /// The same record built later, on any thread, from a copy of the current state taken now (the copy of a
    /// stage's record is far cheaper than its part of the record).
    [[nodiscard]] std::function<Utilities::JsonValue()> SaveRecordLater() const;
    /// The text of SaveRecord, made later on any thread from the state as it is now. Stages are handed over in
    /// blocks: a block whose stages have not changed since the last call is the same block again, with the text
    /// made for it then, so a recorded result copies and writes anew only the block of the stage it changed.
    [[nodiscard]] std::function<std::string()> SaveRecordTextLater() const;
    /// Takes the progress from a loaded "game_manager" record; false when there is none. A record with
    /// fewer stages than the content keeps every loaded stage and adds the missing ones.
    bool LoadSaveRecord(const std::optional<Utilities::JsonValue>& record);
    /// Empty when `record` is a "game_manager" record the game can use, else what is wrong with it: not a
    /// record, a value of the wrong kind, a number out of its range (a negative count or stage index, a
    /// status that is none of the four).
    [[nodiscard]] static std::string SaveRecordProblem(const Utilities::JsonValue& record);
    /// New records for every stage of the content, open or locked by the resume point.
    void CreateLevelSaveData();
    /// The stage records were loaded from a save or created: from now on they are the player's progress.
    [[nodiscard]] bool RecordsLoaded() const { return _recordsLoaded; }
    /// The record of stage `index`; a new one (status none) is stored first when there is none.
    std::shared_ptr<LevelSaveData> GetLevelSaveData(int index);
    /// The record of the selected stage.
    std::shared_ptr<LevelSaveData> GetPlayData() { return GetLevelSaveData(Flow().Stage()); }
    /// The resume point goes to the preferences at once and the save a moment later, so after a crash it can be
    /// ahead of the loaded records (a stage they still have locked, a section past the stage's clear level): it is
    /// brought back to the last point they allow and the preferences follow. True when it moved.
    bool KeepResumePointWithinRecords();

    // --- progress rules ---
    /// The last section of stage `levelNumber` was answered: clears the stage, opens the next and moves
    /// the resume point when this was the resume stage (true then).
    bool LevelCompleted(int levelNumber);
    void AddClearCount(int stage, int section);
    /// Sections over all stages.
    [[nodiscard]] int GetAllStageCount() const;
    /// Sum of the clear levels of records 0 to the map's size - 1.
    [[nodiscard]] int GetAllClearCount() const;
    [[nodiscard]] int GetAllStageClearCount() const;
    [[nodiscard]] int GetAllSectionClearCount() const;
    [[nodiscard]] bool GetFirstPlay() const;

    // --- first attempts of this run ---
    /// Records the outcome of the first answer to a section; a later answer changes nothing. True when
    /// this was the first.
    bool SetFirstCheck(int stage, int section, bool cleared);
    [[nodiscard]] std::optional<bool> GetFirstCheck(int stage, int section) const;
    [[nodiscard]] int GetFirstClearCount(int stage) const;
    [[nodiscard]] int GetFinishedSection(int stage) const;
    void DeleteClearCount(int stage);

    // --- preferences ---
    void SaveLastStage() const;
    void SaveLastSection() const;
    void LoadLastStage();
    void LoadLastSection();
    bool LoadSoundSetting();
    void SetSoundSetting() const;
    void SetPlayStageIdAndSectionId(int stageId, int sectionId);
    [[nodiscard]] bool GetPlayStageIdAndSectionId(int stageId, int sectionId) const;
    /// Deletes the play markers of the stage's sections except the last.
    void DeletePlayStageIdAndSectionId(int stageId);
    [[nodiscard]] static Utilities::JsonValue SaveValues(const std::map<std::string, int>& values);
    [[nodiscard]] static std::map<std::string, int> LoadValues(const Utilities::JsonValue& values);

protected:
    /// The world whose content and preferences this progress follows.
    [[nodiscard]] virtual engine::Engine* ProgressWorld() const { return _progressWorld; }
    /// The store of the running game; null (with a warning) when none is set up.
    [[nodiscard]] engine::Prefs* Preferences() const;
    [[nodiscard]] int ReadPref(const std::string& key) const;
    [[nodiscard]] int StageCount() const;
    [[nodiscard]] int SectionCount(int stage) const;

private:
    struct StageBlock;
    engine::Engine* _progressWorld = nullptr;
    /// The stage blocks last handed to a save; shared, never changed once made.
    mutable std::vector<std::shared_ptr<const StageBlock>> _savedBlocks;
    /// Handed the content of the progress world on every access.
    mutable PlayFlow _flow;
    std::map<std::string, bool> _firstCheck;
    bool _recordsLoaded = false;

    [[nodiscard]] static std::string FirstCheckKey(int stage, int section);
    [[nodiscard]] static std::string PlayMarkerKey(int stageId, int sectionId);
    [[nodiscard]] std::shared_ptr<LevelSaveData> NewStageRecord(std::int32_t stageId) const;
    void SetListElement(int index, const std::shared_ptr<LevelSaveData>& record);
    /// Records for the stages the map lacks; then the list in stage order.
    void AddMissingLevelSaveData();
};
