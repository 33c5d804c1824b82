/*
 * Carries one confirmation from opening to answer: OnInitialize clears the answered flag and shows
 * the word, and the first press of either button sets the flag again. Both buttons hide the dialog
 * and then reach the play screen through Screen(), which the delayed callbacks call afresh. With
 * no screen set, the word is blank and the buttons only hide the dialog.
 */
#include "dialogs/MojiSelectionDialog.h"

#include "dialogs/DialogKit.h"
#include "dialogs/IWordEntryScreen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"

COMPONENT_CLASS(MojiSelectionDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerClickBtnOk", &MojiSelectionDialog::OnPointerClickBtnOk);
    b.Method("OnPointerClickBtnClose", &MojiSelectionDialog::OnPointerClickBtnClose);
}

void MojiSelectionDialog::OnCreate() {
    SetPointerClick("summary/btn_close", [this] { OnPointerClickBtnClose(); });
    SetPointerClick("summary/btn_ok", [this] { OnPointerClickBtnOk(); });
}

void MojiSelectionDialog::SetScreen(engine::Component& screen) { _screen = screen.Ref(); }

IWordEntryScreen* MojiSelectionDialog::Screen() const {
    engine::Component* screen = _screen.Get();
    if (!screen || !screen->GetNode()->ActiveInHierarchy()) return nullptr;
    return dynamic_cast<IWordEntryScreen*>(screen);
}

void MojiSelectionDialog::OnInitialize() {
    _answered = false;
    const IWordEntryScreen* screen = Screen();
    if (auto* word = GetNode()->FindComponentOrNull<engine::Text>("summary/word"))
        word->SetText(screen ? "「" + screen->MojiComposed() + "」" : std::string());
}

void MojiSelectionDialog::OnPointerClickBtnOk() {
    if (_answered) return;
    // Set before anything else, so a second press, or close pressed after OK while the dialog is
    // hiding, does nothing.
    _answered = true;
    dialogs::PlaySound(*this, "btn_click");
    Hide(true);
    IWordEntryScreen* screen = Screen();
    if (!screen) return;
    // Judged once, at the press; the delayed call below carries this result by value instead of
    // judging again.
    const bool correct = screen->MojiClearCheck();
    // The dimming fades out with the hide; play stays stopped, as the result screen follows.
    Invoke("ShowMojiResult", OVER_FADE_SECONDS, [this, correct] {
        if (IWordEntryScreen* shown = Screen()) shown->ShowMojiResult(correct);
    });
}

void MojiSelectionDialog::OnPointerClickBtnClose() {
    if (_answered) return;
    _answered = true;
    dialogs::PlaySound(*this, "cancel");
    Hide(true);
    IWordEntryScreen* screen = Screen();
    if (!screen) return;
    screen->MojiCancel();
    Invoke("SetIsPlaying", PLAY_DELAY_SECONDS, [this] {
        // Play restarts only if the screen is still shown after the delay.
        if (Screen()) dialogs::SetIsPlaying(*this, true);
    });
}
