/*
 * Shows a notice that the close button or the back key hides; resuming play is a separate method
 * that closing does not call.
 */
#include "dialogs/TrapDialog.h"

#include "dialogs/DialogKit.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TrapDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerBtnClose", &TrapDialog::OnPointerBtnClose).Method("SetIsPlaying", &TrapDialog::SetIsPlaying);
}

void TrapDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
}

void TrapDialog::OnPointerBtnClose() { Hide(true); }

void TrapDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
