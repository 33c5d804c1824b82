#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/ScreenRole.h"

struct StageData;

/// The run's selection and its only writer: which stage and section are played, how the play screen is
/// entered (after "retry", after "next"), the gate that lets the player answer, and the count of judged
/// answers that keeps every result's once-only steps once per result. Screens are handed what it holds;
/// none keeps a copy that could drift from it.
class PlayFlow {
public:
    /// How the next showing of the play screen was reached.
    enum class Entry { Plain, Retry, Next };

    /// Where "next" leads from the next screen.
    struct NextRoute {
        ScreenRole role = ScreenRole::Play;
        /// The last stage is done: the game goes back to the list and play starts over from the first.
        bool gameDone = false;
    };

    /// The content the selection points into; its owner hands it over before every use, since the
    /// document arrives (and may be replaced) after the flow exists. No stages until then.
    void SetStages(const std::vector<StageData>& stages) { _stages = &stages; }

    // --- the selection ---
    void Select(int stage, int section);
    void SelectSection(int section) { Select(_stage, section); }
    /// Stage index from 0 in the content list; also the key of the stage's save record.
    [[nodiscard]] int Stage() const { return _stage; }
    /// Stage() as decimal text.
    [[nodiscard]] const std::string& StageName() const { return _stageName; }
    /// Section index from 0 inside the stage.
    [[nodiscard]] int Section() const { return _section; }
    /// The selected stage, or null when the content lacks it.
    [[nodiscard]] const StageData* CurrentStage() const;
    /// The selected section; an empty one when the content lacks it (HasCurrent tells).
    [[nodiscard]] const ::Section& Current() const;
    [[nodiscard]] bool HasCurrent() const { return CurrentSectionOrNull() != nullptr; }
    [[nodiscard]] const ::Section* CurrentSectionOrNull() const;
    /// Sections of the selected stage (0 without it).
    [[nodiscard]] int SectionCount() const;
    [[nodiscard]] bool IsLastSection() const { return _section + 1 >= SectionCount(); }
    /// A selection the content lacks (it comes from preferences and saves, which may be stale) moves to
    /// the first stage or section, logged under `who`. False when the content has nothing to play.
    bool Settle(const std::string& who);

    // --- entry ---
    void SetEntry(Entry entry) { _entry = entry; }
    [[nodiscard]] Entry GetEntry() const { return _entry; }
    [[nodiscard]] bool IsRetry() const { return _entry == Entry::Retry; }
    [[nodiscard]] bool IsNext() const { return _entry == Entry::Next; }

    // --- the play gate ---
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    void SetPlaying(bool playing) { _isPlaying = playing; }

    // --- results ---
    /// A play screen judged an answer (or was shown afresh): a new result, whose steps run once more.
    void BeginResult() { ++_result; }
    /// True the first time the screen of `role` asks for the current result; false on any later showing
    /// of that screen for the same result (the player went to a list and came back).
    bool TakeResult(ScreenRole role);

    /// After a clear: the following section, or the first section of the following stage. True when the
    /// stage was completed by it (the caller records the completion).
    bool Advance();
    /// Where "next" leads after Advance: a score screen at a stage's start, a result screen after the
    /// stage, the list when the last stage is done, else the play screen.
    [[nodiscard]] NextRoute RouteAfterNext(bool scoreScreen, bool resultScreen, bool stageCompleted) const;

private:
    const std::vector<StageData>* _stages = nullptr;

    [[nodiscard]] const std::vector<StageData>& Stages() const;
    int _stage = 0;
    std::string _stageName = "0";
    int _section = 0;
    Entry _entry = Entry::Plain;
    bool _isPlaying = false;
    std::int64_t _result = 0;
    std::map<ScreenRole, std::int64_t> _taken;
};
