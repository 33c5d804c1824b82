#include "dialogs/PlayDialogKit.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

namespace PlayDialogKit {

const StageData* SelectedStage(const engine::Component& from, const char* who) {
    const GameManager* game = GameManager::Instance(from);
    if (!game) return nullptr;
    const auto& stages = RemoteDataManager::GetData(from.GetWorld());
    if (game->SelectStageNumber < 0 || game->SelectStageNumber >= static_cast<int>(stages.size())) {
        engine::Log::Warning(std::string(who) + ": the content has no stage " +
                             std::to_string(game->SelectStageNumber));
        return nullptr;
    }
    return &stages[game->SelectStageNumber];
}

const Section* SelectedSection(const engine::Component& from, const char* who) {
    const StageData* stage = SelectedStage(from, who);
    if (!stage) return nullptr;
    const int section = GameManager::Find(from)->CurrentSection;
    if (section < 0 || section >= static_cast<int>(stage->Section.size())) {
        engine::Log::Warning(std::string(who) + ": stage " + std::to_string(stage->StageId) + " has no section " +
                             std::to_string(section));
        return nullptr;
    }
    return &stage->Section[section];
}

void SetIsPlaying(const engine::Component& from, bool playing) {
    if (GameManager* game = GameManager::Instance(from)) game->isPlaying = playing;
}

void PauseUnderOverlay(const engine::Component& from) {
    SetIsPlaying(from, false);
    if (UIManager* ui = UIManager::Instance(from)) {
        ui->DialogDispTime = 0.5f;
        if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(true);
    }
}

void FadeOutOverFade(const engine::Component& from, float seconds, const std::function<void()>& then) {
    UIManager* ui = UIManager::Instance(from);
    engine::Image* over = ui ? ui->OverFadeImage() : nullptr;
    if (!over) {
        if (then) then();
        return;
    }
    engine::WeakRef<engine::Component> ref = over->Ref();
    engine::FadeTo(over, 0, seconds).OnComplete([ref, then] {
        if (auto* image = ref.Get()) image->SetEnabled(false);
        if (then) then();
    });
}

} // namespace PlayDialogKit
