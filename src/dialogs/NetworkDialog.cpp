/*
 * Hides the notice on closing and then hands over to the game manager's network check; without a
 * manager, closing only hides the dialog.
 */
#include "dialogs/NetworkDialog.h"

#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(NetworkDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerClickBtnClose", &NetworkDialog::OnPointerClickBtnClose);
}

void NetworkDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void NetworkDialog::OnPointerClickBtnClose() {
    Hide(true);
    if (GameManager* game = GameManager::Instance(*this)) game->CheckNetwork();
}
