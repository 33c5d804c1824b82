/*
 * Resolves a stage and section index pair against a content list that may be unset or shorter than
 * the indices, and moves the pair on after a clear. Lookups start from the list each time, so
 * replaced content is seen once it has been handed over. Advance has to run before RouteAfterNext,
 * which reads the selection already moved.
 */
#include "core/PlayFlow.h"

#include "content/StageData.h"
#include "engine/base/Log.h"

using engine::Log;

const std::vector<StageData>& PlayFlow::Stages() const {
    static const std::vector<StageData> none;
    return _stages ? *_stages : none;
}

void PlayFlow::Select(int stage, int section) {
    _stage = stage;
    _stageName = std::to_string(stage);
    _section = section;
}

// The pointer leads into the owner's list, so it must not be kept across a replacement of the
// content.
const StageData* PlayFlow::CurrentStage() const {
    const std::vector<StageData>& stages = Stages();
    if (_stage < 0 || static_cast<std::size_t>(_stage) >= stages.size()) return nullptr;
    return &stages[static_cast<std::size_t>(_stage)];
}

const ::Section* PlayFlow::CurrentSectionOrNull() const {
    const StageData* stage = CurrentStage();
    if (!stage || _section < 0 || static_cast<std::size_t>(_section) >= stage->Section.size()) return nullptr;
    return &stage->Section[static_cast<std::size_t>(_section)];
}

const ::Section& PlayFlow::Current() const {
    static const ::Section none;
    const ::Section* section = CurrentSectionOrNull();
    return section ? *section : none;
}

int PlayFlow::SectionCount() const {
    const StageData* stage = CurrentStage();
    return stage ? static_cast<int>(stage->Section.size()) : 0;
}

bool PlayFlow::Settle(const std::string& who) {
    const std::vector<StageData>& stages = Stages();
    // Checked first because the fallback below selects stage 0, section 0, which must exist.
    if (stages.empty() || stages.front().Section.empty()) {
        Log::Error(who + ": the content has no stage to play");
        return false;
    }
    const StageData* stage = CurrentStage();
    if (!stage || stage->Section.empty()) {
        Log::Warning(who + ": the content has no stage " + std::to_string(_stage) + "; playing the first stage");
        Select(0, 0);
        stage = CurrentStage();
    }
    if (_section < 0 || _section >= static_cast<int>(stage->Section.size())) {
        Log::Warning(who + ": stage " + std::to_string(stage->StageId) + " has no section " + std::to_string(_section) +
                     "; playing its first section");
        _section = 0;
    }
    return true;
}

// Each role remembers the number of the result it last took, so one screen taking result 3 leaves
// it untaken for the others.
bool PlayFlow::TakeResult(ScreenRole role) {
    auto [it, added] = _taken.try_emplace(role, _result);
    if (added) return true;
    if (it->second == _result) return false;
    it->second = _result;
    return true;
}

bool PlayFlow::Advance() {
    if (_section + 1 < SectionCount()) {
        _section += 1;
        return false;
    }
    Log::Info("=== STAGE CLEAR===");
    // May step one past the end: clearing stage 4 of five selects 5, which RouteAfterNext compares
    // with the list's size.
    Select(_stage + 1, 0);
    return true;
}

PlayFlow::NextRoute PlayFlow::RouteAfterNext(bool scoreScreen, bool resultScreen, bool stageCompleted) const {
    // Completing a stage also leaves section 0, so with both screens enabled the score screen
    // wins.
    if (scoreScreen && _section == 0) return {ScreenRole::Score, false};
    if (resultScreen && stageCompleted) return {ScreenRole::Result, false};
    if (_stage == static_cast<int>(Stages().size())) return {ScreenRole::StageSelect, true};
    return {ScreenRole::Play, false};
}
