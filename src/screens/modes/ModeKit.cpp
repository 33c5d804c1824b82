/*
 * Moves the player through a diagnosis stage and decides what is shown and opened after it.
 * RecordDiagnosisAnswer advances the selection in PlayFlow and saves. FinishedStage and
 * LeadOnAfterStage then rely on the selected stage having already moved past the completed one, so
 * they belong after it.
 */
#include "screens/modes/ModeKit.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/base/Log.h"
#include "screens/common/ScreenKit.h"

namespace ModeKit {

// With 5 sections, a count of 3 gives 3, while 0 or 8 gives 5.
int QuestionCount(int sections, long long stageCount) {
    if (stageCount > 0 && stageCount < sections) return static_cast<int>(stageCount);
    return sections;
}

int QuestionCount(const engine::Component& from, const StageData& stage) {
    return QuestionCount(static_cast<int>(stage.Section.size()),
                         RemoteDataManager::GetStatus(from.GetWorld()).StageCount);
}

bool RecordDiagnosisAnswer(const engine::Component& from, GameManager& game) {
    PlayFlow& flow = game.Flow();
    // Answering an earlier section again leaves the resume point where it is.
    if (game.LastCompletedLevel == flow.Stage() && game.LastCompletedSection == flow.Section()) {
        game.LastCompletedSection += 1;
    }
    // Has to come before the selection moves, or the clear would be counted for the next question.
    game.AddClearCount(flow.Stage(), flow.Section());
    const StageData* stage = flow.CurrentStage();
    const int questions = stage ? QuestionCount(from, *stage) : 0;
    bool completed = false;
    // Sections count from 0: with 3 questions, sections 0 and 1 lead on to 1 and 2, and section 2
    // completes the stage. Without a current stage the count is 0, which also takes the completing
    // branch.
    if (flow.Section() + 1 < questions) {
        flow.SelectSection(flow.Section() + 1);
    } else {
        // Read first because completing the stage moves the selected stage on.
        const int finished = flow.Stage();
        flow.SelectSection(0);
        game.LevelCompleted(finished);
        completed = true;
    }
    game.SaveLastStage();
    game.SaveLastSection();
    game.SaveProgress();
    return completed;
}

Outcome DiagnosisOutcome(const engine::Component& from, const GameManager& game, int stageIndex) {
    Outcome outcome;
    const StageData* stage = ScreenKit::StageAt(from, stageIndex);
    if (!stage || stage->Section.empty()) return outcome;
    // The answer's own result wins; the score is consulted when the first section has no answer
    // for the selected number.
    if (const ShindanAnswer* answer = stage->Section.front().AnswerFor(game.SelectedShindanNum)) {
        outcome.subject = answer->Answer;
        outcome.text = answer->Result;
        if (!answer->AnswerIllust.empty())
            outcome.picture = ScreenKit::PicturePath("illust/result/", answer->AnswerIllust);
        return outcome;
    }
    if (const QuizResult* result = QuizResult::Pick(stage->Results, game.ShindanScore)) {
        outcome.subject = stage->StageName;
        outcome.text = result->Text;
        if (!result->Image.empty()) outcome.picture = ScreenKit::PicturePath("illust/result/", result->Image);
    }
    return outcome;
}

// Holds from the completion until the selection changes again; once LeadOnAfterStage has selected
// stage 0, this would give -1.
int FinishedStage(const GameManager& game) { return game.Flow().Stage() - 1; }

void LeadOnAfterStage(const engine::Component& from, GameManager& game) {
    PlayFlow& flow = game.Flow();
    flow.SetEntry(PlayFlow::Entry::Next);
    // The selection is already the next stage. With 10 stages, finishing index 8 leaves 9 selected
    // and play goes on; finishing index 9 leaves 10, which is past the end.
    if (flow.Stage() < ScreenKit::StageCount(from)) {
        ScreenKit::ChangeLayer(from, ScreenRole::Play, true);
        return;
    }
    // The last stage is done: the list, with the game pointing at the first stage again.
    flow.Select(0, 0);
    game.SaveLastStage();
    game.SaveLastSection();
    game.SaveProgress();
    ScreenKit::ChangeLayer(from, ScreenRole::StageSelect, true);
}

} // namespace ModeKit
