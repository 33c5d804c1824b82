/*
 * Hides the notice on closing and then asks the game manager for the remote data; without a
 * manager, closing only hides the dialog.
 */
#include "dialogs/OffLineDialog.h"

#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(OffLineDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerClickBtnClose", &OffLineDialog::OnPointerClickBtnClose);
}

void OffLineDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void OffLineDialog::OnPointerClickBtnClose() {
    Hide(true);
    if (GameManager* game = GameManager::Instance(*this)) game->GetRemoteData();
}
