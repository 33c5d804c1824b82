#include "screens/modes/ModeKit.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "screens/common/ScreenKit.h"

namespace ModeKit {

int QuestionCount(int sections, long long stageCount) {
    if (stageCount > 0 && stageCount < sections) return static_cast<int>(stageCount);
    return sections;
}

int QuestionCount(const engine::Component& from, const StageData& stage) {
    return QuestionCount(static_cast<int>(stage.Section.size()),
                         RemoteDataManager::GetStatus(from.GetWorld()).StageCount);
}

bool RecordDiagnosisAnswer(const engine::Component& from, GameManager& game) {
    if (game.LastCompletedLevel == game.SelectStageNumber && game.LastCompletedSection == game.CurrentSection) {
        game.LastCompletedSection += 1;
    }
    game.AddClearCount(game.SelectStageNumber, game.CurrentSection);
    const StageData* stage = ScreenKit::StageAt(from, game.SelectStageNumber);
    const int questions = stage ? QuestionCount(from, *stage) : 0;
    bool completed = false;
    if (game.CurrentSection + 1 < questions) {
        game.CurrentSection += 1;
    } else {
        game.CurrentSection = 0;
        game.LevelCompleted(game.SelectStageNumber);
        completed = true;
    }
    game.SaveLastStage();
    game.SaveLastSection();
    [[maybe_unused]] const Utilities::JsonValue record = game.Save();
    return completed;
}

Outcome DiagnosisOutcome(const engine::Component& from, const GameManager& game, int stageIndex) {
    Outcome outcome;
    const StageData* stage = ScreenKit::StageAt(from, stageIndex);
    if (!stage || stage->Section.empty()) return outcome;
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

int FinishedStage(const GameManager& game) { return game.SelectStageNumber - 1; }

void LeadOnAfterStage(const engine::Component& from, GameManager& game) {
    game.IsNext = true;
    game.IsRetry = false;
    if (game.SelectStageNumber < ScreenKit::StageCount(from)) {
        ScreenKit::ChangeLayer(from, "PlayLayer", true);
        return;
    }
    // The last stage is done: the list, with the game pointing at the first stage again.
    game.SelectStageNumber = 0;
    game.SelectStageName = "0";
    game.CurrentSection = 0;
    game.SaveLastStage();
    game.SaveLastSection();
    [[maybe_unused]] const Utilities::JsonValue record = game.Save();
    ScreenKit::ChangeLayer(from, "StageSelectLayer", true);
}

} // namespace ModeKit
