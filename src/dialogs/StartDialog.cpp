#include "dialogs/StartDialog.h"

#include "dialogs/DialogKit.h"
#include "dialogs/IPlayScreen.h"
#include "dialogs/PlayDialogKit.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(StartDialog, b) {
    b.Base("DialogBase");
    b.Method("SetIsQuestion", &StartDialog::SetIsQuestion);
}

void StartDialog::OnInitialize() {
    Invoke("SetIsQuestion", SHOW_SECONDS, [this] { SetIsQuestion(); });
}

void StartDialog::SetIsQuestion() {
    CancelInvoke("SetIsQuestion");
    Hide(true);
    PlayDialogKit::FadeOutOverFade(*this, FADE_SECONDS, [this] {
        if (IPlayScreen* play = IPlayScreen::Find(*this)) play->ShowQuestion();
    });
    // At once, not after the fade: the question sets it back when it opens.
    dialogs::SetIsPlaying(*this, true);
}
