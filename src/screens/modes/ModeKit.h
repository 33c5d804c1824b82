#pragma once

#include <string>

class GameManager;
struct StageData;
namespace engine {
class Component;
} // namespace engine

/// What the quiz and diagnosis screens share: the question count of a diagnosis stage, the recording of a
/// confirmed diagnosis answer, the outcome a finished diagnosis shows, and where the screens after a finished
/// stage lead.
namespace ModeKit {

/// A diagnosis stage's questions: its sections, capped by the remote StageCount when that is above 0 (a
/// document without the key reads 0, which caps nothing).
[[nodiscard]] int QuestionCount(int sections, long long stageCount);
/// QuestionCount for the selected stage of `from`'s world.
[[nodiscard]] int QuestionCount(const engine::Component& from, const StageData& stage);

/// A confirmed diagnosis answer to the current section: the resume point moves on when the player is at it,
/// the clear is counted, and the selection goes to the next question or, after the last one, back to the
/// first section of a completed stage (which moves the selected stage on). Saves the record. True when the
/// stage was completed.
bool RecordDiagnosisAnswer(const engine::Component& from, GameManager& game);

/// What a finished diagnosis shows: the chosen answer's result of a single-question stage, else the
/// stage's result for its score. Empty texts when the content gives none.
struct Outcome {
    /// The answer's words, or the result line's id as text.
    std::string subject;
    std::string text;
    /// A picture path under "illust/result/", "" for none.
    std::string picture;
};
/// The outcome of stage `stage` for the game's SelectedShindanNum and ShindanScore.
[[nodiscard]] Outcome DiagnosisOutcome(const engine::Component& from, const GameManager& game, int stage);

/// The stage just finished: the selection has moved on past it when it was completed.
[[nodiscard]] int FinishedStage(const GameManager& game);

/// "next" after a finished stage: the play screen of the selected stage, or the stage select once the last
/// stage is done; the entry flags say that play follows "next".
void LeadOnAfterStage(const engine::Component& from, GameManager& game);

} // namespace ModeKit
