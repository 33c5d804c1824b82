/*
 * Runs the retry screens around one gate, _isShownRectangle. OnInitialize closes it and either
 * opens it at once or leaves that to the ad service's callback, and each button handler goes
 * through Press, which refuses while it is closed. "Retry" and "list" then change the layer
 * directly. "Answer" takes a longer path: dialog, short delay, rewarded video, and finally
 * OnRewarded, which moves on to the clear screen.
 */
#include "screens/results/RetryLayerBase.h"

#include "core/GameManager.h"
#include "core/ScreenAdServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "ui/UIManager.h"

void RetryLayerBase::OnCreate() {
    SetPointerClick("btn_retry", [this] { OnPointerClickBtnRetry(); });
    SetPointerClick("btn_answer", [this] { OnPointerClickBtnAnswer(); });
    SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void RetryLayerBase::OnInitialize() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnList(); });
    // The rectangle an earlier showing still had due (the header's list button leaves at any time).
    CancelInvoke("RetryShowRectangle");
    GameManager* game = GameManager::Instance(*this);
    // Closed before the ads are told of the screen, since their callback is what opens it. With no
    // game manager the method returns here and the buttons stay refused.
    _isShownRectangle = false;
    if (!game) return;
    game->CheckNetwork();
    _shareText = ResultKit::ShareText(*game);
    engine::Engine* world = GetWorld();
    ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr;
    // Back from a list, the same miss counts towards no interstitial again.
    if (!ads || !game->Flow().TakeResult(ScreenRole::Retry)) {
        // No advertisement to wait for, so the buttons work at once.
        _isShownRectangle = true;
        return;
    }
    // The interstitial, else the rectangle in the slot the result drew; the buttons wait for it.
    ads->RetryScreenShown(*this, _AD.Get(), NewRectangleDraw(), [this] { _isShownRectangle = true; });
}

// Common start of the three handlers. A refused press is silent; an accepted one swaps the
// rectangle for the banner before the handler goes on.
bool RetryLayerBase::Press() {
    if (!_isShownRectangle) return false;
    ScreenKit::PlaySound(*this, "btn_click");
    if (GameManager* game = GameManager::Instance(*this)) {
        game->HideRectangle();
        game->ShowBanner();
    }
    return true;
}

void RetryLayerBase::OnPointerClickBtnRetry() {
    if (!Press()) return;
    // Set before the layer change, so the entry is already in the flow when the play screen comes
    // up.
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetEntry(PlayFlow::Entry::Retry);
    // The play screen keeps its header (back, hint, settings) whichever way it is entered.
    ScreenKit::ChangeLayer(*this, ScreenRole::Play, true);
}

void RetryLayerBase::OnPointerClickBtnAnswer() {
    if (!Press()) return;
    // Registered before the dialog opens, so the reward has its handler by the time a video can
    // run. The node's weak reference guards the bare `this`: once the node is gone, the callback
    // does nothing.
    ServiceCalls::SetRewardCallback(*this, [ref = GetNode()->Ref(), this] {
        if (ref.Get()) OnRewarded();
    });
    ServiceCalls::ShowSelectDialog(*this, VIDEO_MESSAGE, "はい", "いいえ", "閉じる",
                                   [ref = GetNode()->Ref(), this](bool decide) {
                                       if (ref.Get()) OnVideoDialogResult(decide);
                                   });
}

void RetryLayerBase::OnVideoDialogResult(bool decide) {
    // On "no" the screen just stays: the gate is still open, so the buttons can be pressed again.
    if (decide) StartRoutine("ShowVideoAfter", ShowVideoAfter(VIDEO_DELAY));
}

engine::Routine RetryLayerBase::ShowVideoAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    ServiceCalls::ShowRewardedAd(*this);
}

// Called by the reward and not by a button, so it skips Press, with its gate and click sound, and
// hides the rectangle itself.
void RetryLayerBase::OnRewarded() {
    engine::Log::Info("### Skip LevelCompleted");
    if (GameManager* game = GameManager::Instance(*this)) game->HideRectangle();
    ScreenKit::ChangeLayer(*this, ScreenRole::Clear, true);
}

// Also serves the back key, which is therefore refused like the buttons while the gate is closed.
void RetryLayerBase::OnPointerClickBtnList() {
    if (!Press()) return;
    ScreenKit::ChangeLayer(*this, ScreenRole::StageSelect, true);
}
