/*
 * Builds the share text, leads back to the stage list and records a clear. All of it works on the
 * GameManager and the stage and section selected in its flow. RecordClear depends on order: it
 * reads the selection first, then moves it on, and saves only when the selection is final.
 */
#include "screens/common/ResultKit.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/MilestoneServices.h"
#include "engine/Engine.h"
#include "engine/scene/Services.h"
#include "screens/common/ScreenKit.h"

namespace ResultKit {

// Stages and sections are indexed from 0, so section index 1 is shown as "2". A selected stage
// that does not exist gives an empty name, not an empty text.
std::string ShareText(const GameManager& game) {
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(game.GetServices().assets);
    if (!settings) return {};
    const StageData* stage = ScreenKit::StageAt(game, game.Flow().Stage());
    return ScreenKit::Format(settings->SHARE_TEXT,
                             {stage ? stage->StageName : std::string(), std::to_string(game.Flow().Section() + 1)});
}

void GoToList(const engine::Component& from) {
    ScreenKit::PlaySound(from, "btn_click");
    ScreenKit::ChangeLayer(from, ScreenRole::StageSelect, true);
    if (GameManager* game = GameManager::Instance(from)) {
        game->HideRectangle();
        game->ShowBanner();
    }
}

bool RecordClear(const engine::Component& from, GameManager& game, bool advanceCompletedStage) {
    PlayFlow& flow = game.Flow();
    const int turn = flow.Current().TurnID;
    // The resume point moves only when the section just cleared is the one it stands on: at
    // section 1, clearing section 1 of that stage makes it 2, while replaying section 0 leaves it
    // alone.
    if (game.LastCompletedLevel == flow.Stage() && game.LastCompletedSection == flow.Section())
        game.LastCompletedSection += 1;
    game.AddClearCount(flow.Stage(), flow.Section());
    engine::Engine* world = from.GetWorld();
    // Without the milestones' manager nothing is sent and nothing marked: a later clear still sends them.
    if (MilestoneServices* milestones = world ? world->Part<MilestoneServices>() : nullptr)
        milestones->SendClearMilestones(turn);
    // Copied before Advance moves the selection, since LevelCompleted and Select below need the
    // old numbers.
    const int stage = flow.Stage();
    const int section = flow.Section();
    const bool keep = !advanceCompletedStage && flow.IsLastSection();
    // When keep is true the || stops there and Advance is not called; otherwise Advance moves the
    // selection and reports whether the stage was completed.
    const bool completed = keep || flow.Advance();
    if (completed) game.LevelCompleted(stage);
    // Completing moves the selection on; kept, it stays on the stage just completed.
    if (keep) flow.Select(stage, section);
    game.SaveLastStage();
    game.SaveLastSection();
    game.SaveProgress();
    return completed;
}

} // namespace ResultKit
