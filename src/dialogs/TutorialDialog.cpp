/*
 * Closes the how-to-play dialog along two timelines: the overlay fade ends after 0.3 s and runs
 * the opener's callback, while play resumes separately after 0.5 s. The callback therefore
 * normally runs before play is live.
 */
#include "dialogs/TutorialDialog.h"

#include "dialogs/DialogKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(TutorialDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerBtnClose", &TutorialDialog::OnPointerBtnClose);
}

void TutorialDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
}

void TutorialDialog::OnPointerBtnClose() {
    // Scheduled before the check below, so play resumes even without a UI manager; the callback is
    // not run in that case.
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    UIManager* ui = UIManager::Instance(*this);
    if (!ui) return;
    ui->HideDialog("TutorialDialog", true);
    engine::Image* over = ui->OverFadeImage();
    engine::Sequence sequence = Tweens().Sequence();
    // Without an overlay an equally long pause takes its place, so the callback keeps its 0.3 s
    // delay.
    if (over)
        sequence.Append(engine::FadeTo(over, 0, FADE_SECONDS));
    else
        sequence.AppendInterval(FADE_SECONDS);
    sequence
        .AppendCallback([this] {
            // Looked up again because the manager or its image may have gone during the fade.
            if (UIManager* manager = UIManager::Find(*this)) {
                if (engine::Image* image = manager->OverFadeImage()) image->SetEnabled(false);
            }
            if (callback) {
                std::function<void()> run = callback;
                run();
            }
        })
        .SetTarget(*GetNode());
}

void TutorialDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
