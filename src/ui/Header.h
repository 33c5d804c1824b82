#pragma once

#include <functional>

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"
#include "ui/UIManager.h"

/// The header bar: back, list, special, config and question buttons, sliding with screen changes, and a hint
/// button where the layout gives one. Nothing in this game acts on the special and question buttons, so the
/// layout keeps them hidden rather than show controls that do nothing.
class Header : public DialogBase {
public:
    std::function<void()> BackCallback;
    UIManager::DialogType _selectDialog = UIManager::DialogType::CaseBackground;

    void OnPointerClickBtnList();
    void OnPointerClickBtnBack();
    void OnPointerClickBtnSpecial();
    void OnPointerBtnConfig();
    /// As a play screen's hint button: only while play is live, pauses it (and the shown screen's
    /// countdown) and opens "HintDialog" at once.
    void OnPointerClickBtnHint();
    void FlickRightCallback();
    void FlickLeftCallback();

protected:
    void OnCreate() override;
    /// Back shows only where a screen installed what it does, the hint only while play is live: a control that
    /// would do nothing is not shown.
    void Update() override;

private:
    engine::WeakRef<engine::Node> _btnBack, _btnList, _btnSpecial, _btnConfig, _btnQ, _btnHint;
};
