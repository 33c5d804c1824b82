/*
 * Gives dialogs their steps of create, initialize, show and hide, and passes the wiring of child
 * controls to PointerWiring. Showing slides the node here, while hiding is handed to UIManager
 * under the node's name.
 */
#include "ui/DialogBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/CustomClickEvent.h"
#include "ui/PointerWiring.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(DialogBase, b) {}

void DialogBase::Create() {
    Hide(true);
    OnCreate();
}

void DialogBase::Initialize() {
    GetNode()->SetActive(true);
    OnInitialize();
}

// Without a UIManager the slide takes no time.
void DialogBase::Show() {
    UIManager* ui = UIManager::Find(*this);
    engine::MoveYTo(GetNode(), 0, ui ? ui->DialogDispTime : 0);
}

void DialogBase::Hide(bool isFadeOut) {
    if (HideDialogCallback) {
        // Runs a copy, because the callback may replace or clear HideDialogCallback while it is
        // running.
        std::function<void()> callback = HideDialogCallback;
        callback();
    }
    if (UIManager* ui = UIManager::Find(*this)) ui->HideDialog(GetNode()->Name(), isFadeOut);
}

void DialogBase::OnBackKey() {
    engine::Node* close = GetNode()->Find(CLOSE_BUTTON);
    if (!close) {
        Hide(true);
        return;
    }
    if (!close->ActiveInHierarchy()) return;
    auto* click = close->GetComponent<CustomClickEvent>();
    // Click returning true means the control's own action has run and decides what happens; the
    // plain hide is for a control with no click action.
    if (!click || !click->Click()) Hide(true);
}

void DialogBase::SetPointerClick(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerClick(*GetNode(), name, std::move(action), PointerWiring::MissingChild::Skip);
}

void DialogBase::SetPointerDown(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerDown(*GetNode(), name, std::move(action));
}

void DialogBase::SetPointerUp(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerUp(*GetNode(), name, std::move(action));
}

void DialogBase::SetButtonOnClickEvent(const std::string& name, std::function<void()> action) {
    PointerWiring::SetButtonOnClickEvent(*GetNode(), name, std::move(action));
}

// Clears every action registered on the child's CustomClickEvent, not only the click.
void DialogBase::DeletePointerClick(const std::string& name) {
    if (auto* click = GetNode()->FindComponentOrNull<CustomClickEvent>(name)) click->DeleteCallback();
}
