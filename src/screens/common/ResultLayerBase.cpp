#include "screens/common/ResultLayerBase.h"

#include <cstdint>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/common/PlayKit.h"
#include "screens/common/ScreenKit.h"
#include "ui/UIManager.h"

using engine::Log;

void ResultLayerBase::OnCreate() {
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
    SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
}

void ResultLayerBase::OnInitialize() {
    // A trap left due or open by an earlier showing (the header's list button leaves at any time) must not
    // hold this one's "next" back: dropping it ends its timers.
    _trap.reset();
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerBtnBack(); });

    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    engine::Engine* world = GetWorld();
    const PlayFlow& flow = game->Flow();
    // Once per result: back from the list, the same result is not counted, recorded or paced again.
    if (game->Flow().TakeResult(Cleared() ? ScreenRole::Clear : ScreenRole::Miss)) {
        if (ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr)
            _trap = ads->TrapScreenShown({TrapKind(), this, _trapBg.Get(), _AD.Get(), ResultName()});
        if (game->SetFirstCheck(flow.Stage(), flow.Section(), Cleared()) && Cleared())
            Log::Info("FirstCheck " + std::to_string(flow.Stage()) + "_" + std::to_string(flow.Section()));
        game->SetPlayStageIdAndSectionId(flow.Stage(), flow.Section());
        OnResultRecorded(*game);
    }
    OnResultShown(*game);
    ScreenKit::PlaySound(*this, Cleared() ? "stage_clear" : "stage_failure");
    // No save record is rebuilt here: one that writes nothing changes nothing, and at 10,000 stages it cost the
    // frame 15 ms. The result is saved when it is recorded.
}

void ResultLayerBase::OnPointerBtnTrapClose() {
    if (_trap) _trap->Close();
}

void ResultLayerBase::OnPointerClickBtnNext() {
    if (IsTrap()) return;
    ScreenKit::PlaySound(*this, "btn_click");
    ScreenKit::ChangeLayer(*this, NextRole(), true);
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const std::string numbers = PlayKit::StageNumbers(*game);
    game->SendFirebaseLogEvent(std::string(ResultName()) + "_" + numbers);
    Log::Info("### Firebase Analytics Log Event : " + std::string(ResultName()) + " ### " + numbers);
}

void ResultLayerBase::OnPointerBtnBack() {
    if (TrapShown()) {
        OnPointerBtnTrapClose();
    } else {
        OnPointerClickBtnNext();
    }
}
