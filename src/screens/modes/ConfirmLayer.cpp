/*
 * Holds a finished diagnosis back from its result and shows ads on the way. Each showing resets
 * the flags, then either arms the trap timer or puts up the rectangle. The result button and the
 * rewarded video both end in GoToResult, where _left lets one switch through per showing. _trapDue
 * covers the wait for the trap and _trapOpen the time it is up; both buttons test the pair through
 * TrapPending. The timed steps run through Invoke, so OnDisable can cancel them.
 */
#include "screens/modes/ConfirmLayer.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/ScreenAdServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ConfirmLayer, b) {
    b.Base("LayerBase");
    b.Field("_trapBg", &ConfirmLayer::_trapBg)
        .Field("_AD", &ConfirmLayer::_AD)
        .Field("_isTrap", &ConfirmLayer::_isTrap)
        .Method("OnPointerClickBtnResult", &ConfirmLayer::OnPointerClickBtnResult)
        .Method("OnPointerClickBtnMovie", &ConfirmLayer::OnPointerClickBtnMovie)
        .Method("OnPointerBtnTrapClose", &ConfirmLayer::OnPointerBtnTrapClose);
}

using engine::Log;

namespace {

ScreenAdServices* AdsOf(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->Part<ScreenAdServices>() : nullptr;
}

} // namespace

void ConfirmLayer::OnCreate() {
    _stageName = engine::WeakRef(GetNode()->FindComponentOrNull<engine::Text>("StageName"));
    SetPointerClick("btn_result", [this] { OnPointerClickBtnResult(); });
    SetPointerClick("btn_movie", [this] { OnPointerClickBtnMovie(); });
    SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
}

// Without a game it returns before a trap is armed, so the buttons are not held back.
void ConfirmLayer::OnInitialize() {
    _left = false;
    _trapDue = false;
    _trapOpen = false;
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnBackKey(); });
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    ScreenKit::PlaySound(*this, "stage_clear");
    if (auto* text = _stageName.Get()) {
        const StageData* stage = ScreenKit::StageAt(*this, ModeKit::FinishedStage(*game));
        text->SetText(stage ? stage->StageName : std::string());
    }
    if (_isTrap) {
        // Set together with the timer, so the buttons wait through the whole TrapTime and not just
        // once the trap is up.
        _trapDue = true;
        Invoke("ShowTrap", RemoteDataManager::GetStatus(GetWorld()).TrapTime, [this] { ShowTrap(); });
    } else {
        ShowRectangle();
    }
}

// The cancel stops a trap still to come and a video still to start. An open trap is closed the
// usual way, so its rectangle goes with it. _trapDue is cleared by hand because the cancelled
// ShowTrap can no longer do it.
void ConfirmLayer::OnDisable() {
    CancelInvoke();
    if (_trapOpen) OnPointerBtnTrapClose();
    _trapDue = false;
}

void ConfirmLayer::ShowRectangle() {
    GameManager* game = GameManager::Find(*this);
    ScreenAdServices* ads = AdsOf(*this);
    if (!game || !ads) return;
    // Any value but 1 hides the frame and shows the banner in place of the rectangle.
    if (RemoteDataManager::GetStatus(GetWorld()).RectangleOn != 1) {
        if (engine::Node* frame = _AD.Get()) frame->SetActive(false);
        game->ShowBanner();
        return;
    }
    if (engine::Node* frame = _AD.Get()) frame->SetActive(true);
    game->CurrentRectangle = ads->CheckRectangleAdPercent(false);
    ads->ShowRectangle(game->CurrentRectangle, RectanglePosition::BeforeResult, _AD.Get());
}

void ConfirmLayer::ShowTrap() {
    GameManager* game = GameManager::Find(*this);
    ScreenAdServices* ads = AdsOf(*this);
    // Cleared ahead of the checks: when no trap can open, a flag left set would block both buttons
    // for the rest of the showing.
    _trapDue = false;
    if (!game || !ads) return;
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(true);
    _trapOpen = true;
    game->HideRectangle();
    game->CurrentTrapRectangle = ads->CheckRectangleAdPercent(true);
    ads->ShowTrapRectangle(game->CurrentTrapRectangle);
    game->HideBanner();
}

void ConfirmLayer::OnPointerBtnTrapClose() {
    // The close button, the back key and OnDisable all come here, so a call with no open trap must
    // leave the banner alone.
    if (!_trapOpen) return;
    _trapOpen = false;
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
    if (GameManager* game = GameManager::Find(*this)) {
        game->HideTrapRectangle();
        game->ShowBanner();
    }
}

// A button and the reward callback can both arrive in one showing; the first sets _left and later
// ones return. The cancel drops a video still waiting out REWARD_DELAY, which would otherwise
// start over the result.
void ConfirmLayer::GoToResult() {
    if (_left) return;
    _left = true;
    CancelInvoke("ShowReward");
    ScreenKit::ChangeLayer(*this, ScreenRole::Result, true);
}

void ConfirmLayer::OnPointerClickBtnResult() {
    if (TrapPending() || _left) return;
    ScreenKit::PlaySound(*this, "btn_click");
    if (GameManager* game = GameManager::Instance(*this)) {
        game->HideRectangle();
        game->ShowBanner();
    }
    GoToResult();
}

// _left stays false while the video is awaited, so the result button still works in the meantime.
void ConfirmLayer::OnPointerClickBtnMovie() {
    if (TrapPending() || _left) return;
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    ScreenAdServices* ads = AdsOf(*this);
    if (game) {
        game->HideRectangle();
        game->ShowBanner();
    }
    if (!ads || !ads->IsRewardedMovieReady()) {
        GoToResult();
        return;
    }
    // The reward leads on only while this screen is still the one shown.
    ads->SetRewardCallback([self = Ref()] {
        // The weak reference gives null once the component is gone, and the cast keeps null as
        // null, so the test below covers that case before the node is touched.
        auto* screen = static_cast<ConfirmLayer*>(self.Get());
        if (!screen || !screen->GetNode()->ActiveInHierarchy()) return;
        Log::Info("### Shindan Result Completed");
        screen->GoToResult();
    });
    // A second press within the delay restarts it instead of queuing a second video.
    CancelInvoke("ShowReward");
    Invoke("ShowReward", REWARD_DELAY, [this] {
        if (ScreenAdServices* later = AdsOf(*this)) later->ShowRewardedAd();
    });
}

// With a trap due but not yet open, the key reaches the result button's handler, which ignores it.
void ConfirmLayer::OnBackKey() {
    if (_trapOpen) {
        OnPointerBtnTrapClose();
    } else {
        OnPointerClickBtnResult();
    }
}
