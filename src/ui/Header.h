#pragma once

#include <functional>

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"
#include "ui/UIManager.h"

/// The header bar: back, list, special, config and question buttons, sliding with screen changes. The back
/// key (Escape on the desktop) presses the close button of the topmost dialog, or else the back button.
class Header : public DialogBase {
public:
    std::function<void()> BackCallback;
    UIManager::DialogType _selectDialog = UIManager::DialogType::CaseBackground;

    void OnPointerClickBtnList();
    void OnPointerClickBtnBack();
    void OnPointerClickBtnSpecial();
    void OnPointerBtnConfig();
    void FlickRightCallback();
    void FlickLeftCallback();
    void OnBackKey();

protected:
    void OnCreate() override;

private:
    engine::WeakRef<engine::Node> _btnBack, _btnList, _btnSpecial, _btnConfig, _btnQ;
};
