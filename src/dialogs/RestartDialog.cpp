/*
 * Lets the player continue a stage, start it over or dismiss the offer. The first two hide the
 * dialog, record the choice in GameManager::PlayContinue and run the opener's matching callback.
 * Dismissing runs neither callback and leaves PlayContinue alone; it fades the overlay out and
 * resumes play after 0.5 s.
 */
#include "dialogs/RestartDialog.h"

#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(RestartDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerBtnContinue", &RestartDialog::OnPointerBtnContinue)
        .Method("OnPointerBtnRedo", &RestartDialog::OnPointerBtnRedo)
        .Method("OnPointerBtnClose", &RestartDialog::OnPointerBtnClose);
}

namespace {

void HideRestart(const engine::Component& from) {
    if (UIManager* ui = UIManager::Instance(from)) ui->HideDialog("RestartDialog", true);
}

// Calls a copy, so the callback may replace or clear the member it came from without destroying
// the function that is running. An empty callback is skipped, since calling it would throw.
void Run(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> run = callback;
    run();
}

} // namespace

void RestartDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
    SetPointerClick("btn_continue", [this] { OnPointerBtnContinue(); });
    SetPointerClick("btn_redo", [this] { OnPointerBtnRedo(); });
}

void RestartDialog::OnPointerBtnContinue() {
    engine::Log::Info("続きからボタンが押された時の処理.");
    HideRestart(*this);
    // Set before the callback runs, so the callback can already read the choice.
    if (GameManager* game = GameManager::Instance(*this)) game->PlayContinue = true;
    Run(continueCallback);
}

void RestartDialog::OnPointerBtnRedo() {
    engine::Log::Info("最初からボタンが押された時の処理.");
    HideRestart(*this);
    if (GameManager* game = GameManager::Instance(*this)) game->PlayContinue = false;
    Run(restartCallback);
}

void RestartDialog::OnPointerBtnClose() {
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    HideRestart(*this);
    UIManager* ui = UIManager::Find(*this);
    if (engine::Image* over = ui ? ui->OverFadeImage() : nullptr) {
        // The image may be gone before the 0.3 s fade ends, so the completion holds a weak ref
        // instead of the pointer.
        engine::WeakRef<engine::Component> ref = over->Ref();
        engine::FadeTo(over, 0, FADE_SECONDS).OnComplete([ref] {
            if (engine::Component* image = ref.Get()) image->SetEnabled(false);
        });
    }
}

void RestartDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
