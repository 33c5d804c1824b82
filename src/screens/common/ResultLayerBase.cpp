#include "screens/common/ResultLayerBase.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "ui/UIManager.h"

using engine::Log;

void ResultLayerBase::OnCreate() {
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
    SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
}

void ResultLayerBase::OnInitialize() {
    // A trap left due or open by an earlier showing (the header's list button leaves at any time) must not
    // hold this one's "next" back.
    CancelInvoke("ShowTrap");
    _isTrap = false;
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerBtnBack(); });

    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    ServiceCalls::HideBanner(*this);
    ChooseAd(*game);
    if (game->SetFirstCheck(game->SelectStageNumber, game->CurrentSection, Cleared()) && Cleared()) {
        Log::Info("FirstCheck " + std::to_string(game->SelectStageNumber) + "_" + std::to_string(game->CurrentSection));
    }
    game->SetPlayStageIdAndSectionId(game->SelectStageNumber, game->CurrentSection);
    OnResultShown(*game);
    ScreenKit::PlaySound(*this, Cleared() ? "stage_clear" : "stage_failure");
    const auto index = static_cast<std::size_t>(game->SelectStageNumber);
    if (game->SelectStageNumber >= 0 && index < game->levelSaveDataList.size() && game->levelSaveDataList[index] &&
        game->levelSaveDataList[index]->status == LevelSaveData::STATUS_OPEN) {
        [[maybe_unused]] const Utilities::JsonValue record = game->Save();
    }
}

void ResultLayerBase::ChooseAd(GameManager& game) {
    const Status& status = RemoteDataManager::GetStatus(GetWorld());
    game.TrapCount += 1;
    if (game.TrapCount >= status.TrapCount) {
        game.TrapCount = 0;
        if (status.TrapOn == 1) {
            _isTrap = true;
            Invoke("ShowTrap", status.TrapTime, [this] { ShowTrap(); });
            Log::Info(std::string("### ") + ResultName() + " TrapTime = " + std::to_string(status.TrapTime));
        }
    } else if (status.RectangleOn == 1) {
        game.CurrentRectangle = ServiceCalls::CheckRectangleAdPercent(*this, false);
        ServiceCalls::ShowResultRectangle(*this, game.CurrentRectangle);
    } else {
        if (engine::Node* ad = _AD.Get()) ad->SetActive(false);
        game.ShowBanner();
    }
}

bool ResultLayerBase::TrapShown() const {
    const engine::Node* trap = _trapBg.Get();
    return trap && trap->ActiveSelf();
}

void ResultLayerBase::OpenTrapPanel() {
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(true);
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->HideRectangle();
    game->CurrentTrapRectangle = ServiceCalls::CheckRectangleAdPercent(*this, true);
    ServiceCalls::ShowTrapRectangle(*this, game->CurrentTrapRectangle);
}

void ResultLayerBase::CloseTrapPanel() {
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
    if (GameManager* game = GameManager::Instance(*this)) {
        game->HideTrapRectangle();
        game->ShowBanner();
    }
}

void ResultLayerBase::OnPointerClickBtnNext() {
    if (_isTrap) return;
    ScreenKit::PlaySound(*this, "btn_click");
    ScreenKit::ChangeLayer(*this, NextLayerName(), true);
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const std::string name = std::string(ResultName()) + "_" +
                             std::to_string(ScreenKit::SelectedStageIndex(*game) + 1) + "_" +
                             std::to_string(game->CurrentSection + 1);
    game->SendFirebaseLogEvent(name);
    Log::Info("### Firebase Analytics Log Event : " + name + " ###");
}

void ResultLayerBase::OnPointerBtnBack() {
    if (TrapShown()) {
        OnPointerBtnTrapClose();
    } else {
        OnPointerClickBtnNext();
    }
}
