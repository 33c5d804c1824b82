/*
 * Gives play screens their common behaviour: it turns the stored selection into a stage that can
 * be played, opens dialogs with play paused, pages them by flicks and counts questions towards a
 * review prompt. GameManager's isPlaying is the gate between play and dialogs: PauseForDialog
 * opens nothing unless it is set, and clears it on opening. The current page lives in UIManager,
 * so the flicks hold no state of their own. Derived screens call the protected set-up steps
 * themselves.
 */
#include "screens/modes/ModePlayLayer.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "dialogs/ReviewDialog.h"
#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "screens/common/ScreenKit.h"
#include "ui/DialogBase.h"
#include "ui/ModelManager.h"
#include "ui/UIManager.h"

using engine::Log;

void ModePlayLayer::RegisterCommonButtons() {
    SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
    SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
    SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
    SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
}

void ModePlayLayer::InstallBackAndFlicks() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnBack(); });
    if (ModelManager* model = ModelManager::Find(*this)) {
        model->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
        model->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
    }
}

// Checks run from the outside in: content, then stage, then section, and a bad selection is
// corrected in the game itself, so later readers see the same one. The pointer refers into
// RemoteDataManager's list and is not the caller's to free.
const StageData* ModePlayLayer::SelectedStage(GameManager& game) const {
    const std::vector<StageData>& stages = RemoteDataManager::GetData(GetWorld());
    // The first stage is the fallback for a bad selection, so it must have a section before
    // anything else is tried.
    if (stages.empty() || stages.front().Section.empty()) {
        Log::Error(GetNode()->Name() + ": the content has no stage to play");
        return nullptr;
    }
    // The selection comes from the preference store and the save file: both may be stale or damaged.
    if (game.SelectStageNumber < 0 || game.SelectStageNumber >= static_cast<int>(stages.size()) ||
        stages[static_cast<std::size_t>(game.SelectStageNumber)].Section.empty()) {
        Log::Warning(GetNode()->Name() + ": the content has no stage " + std::to_string(game.SelectStageNumber) +
                     "; playing the first stage");
        game.SelectStageNumber = 0;
        game.SelectStageName = "0";
        game.CurrentSection = 0;
    }
    const StageData& stage = stages[static_cast<std::size_t>(game.SelectStageNumber)];
    // Tested after the stage is settled, since the limit depends on it. In a stage with 3 sections
    // the valid numbers are 0 to 2, so a stored 3 starts again at 0.
    if (game.CurrentSection < 0 || game.CurrentSection >= static_cast<int>(stage.Section.size())) {
        Log::Warning(GetNode()->Name() + ": stage " + std::to_string(stage.StageId) + " has no section " +
                     std::to_string(game.CurrentSection) + "; playing its first section");
        game.CurrentSection = 0;
    }
    return &stage;
}

void ModePlayLayer::CountReview(bool orEqual) {
    const GameManager* game = GameManager::Find(*this);
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    // Counted before the checks, so questions shown while the content has no status still add up.
    ++_reviewCount;
    if (!game || !content || !content->Status || game->IsReviewDone) return;
    const long long due = content->Status->ReviewCount;
    // With a ReviewCount of 5, the prompt is due on the fifth question with orEqual and on the
    // sixth without it.
    if (orEqual ? _reviewCount < due : _reviewCount <= due) return;
    // Reset before the dialog is looked up: a layout without the dialog logs its warning once per
    // full round, not at every further question.
    _reviewCount = 0;
    Log::Info("### Review request");
    UIManager* ui = UIManager::Instance(*this);
    DialogBase* dialog = ui ? ui->GetDialog("ReviewDialog") : nullptr;
    if (!dialog) {
        Log::Warning(GetNode()->Name() + ": no \"ReviewDialog\" in this layout; the review request is skipped");
        return;
    }
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    // The default text is optional; without settings, or with a dialog of another type, the dialog
    // is shown all the same.
    if (auto* review = dynamic_cast<ReviewDialog*>(dialog); review && settings)
        review->SetDefaultEvent(settings->REVIEW_DEFAULT_TEXT);
    ui->ShowDialog("ReviewDialog");
}

// Given no name, the call drops all scheduled steps. A derived screen that overrides this has to
// call it to keep that.
void ModePlayLayer::OnDisable() { CancelInvoke(); }

void ModePlayLayer::OnPointerClickBtnBack() {
    ScreenKit::PlaySound(*this, "btn_click");
    // Play ends before the layer changes, whichever way the change is made.
    if (GameManager* game = GameManager::Instance(*this)) game->isPlaying = false;
    if (BackCrossFades()) {
        ScreenKit::ChangeLayer(*this, "StageSelectLayer", true);
    } else {
        ScreenKit::SetLayer(*this, "StageSelectLayer");
    }
}

// Play is paused once the dialog is known to exist, so a layout without it cannot leave the game
// stopped with nothing to close. The click sounds even when the request is refused.
void ModePlayLayer::PauseForDialog(const std::string& name, bool setDispTime, float dispTime) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->isPlaying) return;
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || !ui->GetDialog(name)) {
        Log::Warning(GetNode()->Name() + ": no \"" + name + "\" in this layout; play goes on");
        return;
    }
    game->isPlaying = false;
    // Just the settings dialog passes a time, 0.5; for the others UIManager keeps the value it
    // has.
    if (setDispTime) ui->DialogDispTime = dispTime;
    ui->ShowDialog(name);
}

void ModePlayLayer::OnPointerClickHint() { PauseForDialog("HintDialog", false, 0); }

void ModePlayLayer::OnPointerClickQuestion() { PauseForDialog("QuestionDialog", false, 0); }

void ModePlayLayer::OnPointerBtnConfig() { PauseForDialog("ConfigDialog", true, 0.5f); }

// Pages run from 1 to MaxPage, and a flick right goes back: from page 3 it asks for page 2 with
// direction 0, and on page 1 it does nothing.
void ModePlayLayer::FlickRightCallback() {
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || ui->NowPage == 1) return;
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 0, ui->NowPage - 1);
    ui->NowPage -= 1;
}

void ModePlayLayer::FlickLeftCallback() {
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || ui->NowPage == ui->MaxPage) return;
    // The target page is passed while NowPage still holds the page being left; NowPage follows
    // afterwards. With a MaxPage of 4, page 3 leads to 4, where further left flicks stop.
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 1, ui->NowPage + 1);
    ui->NowPage += 1;
}
