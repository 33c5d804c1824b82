#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

/// Base of every dialog. Dialogs are never deactivated after their first showing: a hidden one is parked
/// below the screen and a shown one slides to y = 0. The base steps of Create and Initialize always run;
/// dialogs extend OnCreate / OnInitialize.
class DialogBase : public engine::Component {
public:
    static constexpr float HIDDEN_Y = -2000;

    std::function<void()> HideDialogCallback;

    void Create();
    void Initialize();
    void Show();
    void Hide(bool isFadeOut);

    void SetPointerClick(const std::string& name, std::function<void()> action);
    void SetPointerDown(const std::string& name, std::function<void()> action);
    void SetPointerUp(const std::string& name, std::function<void()> action);
    void SetButtonOnClickEvent(const std::string& name, std::function<void()> action);
    void DeletePointerClick(const std::string& name);

    static constexpr const char* CLOSE_BUTTON = "btn_close";

    /// The back key while this is the topmost dialog: what the dialog's close control does, callbacks and
    /// all; nothing while that control is hidden; a plain hide for a dialog without one.
    virtual void OnBackKey();

protected:
    virtual void OnCreate() {}
    virtual void OnInitialize() {}
};
