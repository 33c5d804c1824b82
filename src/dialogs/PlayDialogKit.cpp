/*
 * Stops play and dims the screen for an overlay, and later fades that dimming out. Both functions
 * work on the dialog manager's OverFadeImage; neither restarts play, which is left to the caller.
 */
#include "dialogs/PlayDialogKit.h"

#include "dialogs/DialogKit.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

namespace PlayDialogKit {

void PauseUnderOverlay(const engine::Component& from) {
    dialogs::SetIsPlaying(from, false);
    if (UIManager* ui = UIManager::Instance(from)) {
        ui->DialogDispTime = 0.5f;
        if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(true);
    }
}

void FadeOutOverFade(const engine::Component& from, float seconds, const std::function<void()>& then) {
    UIManager* ui = UIManager::Instance(from);
    engine::Image* over = ui ? ui->OverFadeImage() : nullptr;
    if (!over) {
        // With nothing to fade, `then` runs at once, so the caller's next step is not lost.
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
