#pragma once

#include <functional>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

namespace engine {
class Node;
} // namespace engine

/// Stand-in for the native dialog plugin: the system's select (decide / cancel) and message (close) dialogs,
/// drawn on the SDK overlay as "SdkOverlay/NativeDialog" with the panel's "title", "message" and the buttons
/// "btn_decide", "btn_cancel" and "btn_close", each with a "label". The three labels are set once and used by
/// every dialog shown afterwards. One dialog is up at a time; a new one replaces the one shown.
class NativeDialogPlugin : public SingletonComponent<NativeDialogPlugin> {
public:
    static constexpr const char* DIALOG_NAME = "NativeDialog";

    void SetLabel(const std::string& decide, const std::string& cancel, const std::string& close);
    /// Decide runs `callback(true)`, cancel (or the back key) `callback(false)`; the dialog closes first.
    void ShowSelectDialog(const std::string& title, const std::string& message, std::function<void(bool)> callback);
    void ShowSelectDialog(const std::string& message, std::function<void(bool)> callback) {
        ShowSelectDialog("", message, std::move(callback));
    }
    /// A dialog with the close button only; `callback` runs after it closes.
    void ShowSubmitDialog(const std::string& title, const std::string& message, std::function<void()> callback);

    [[nodiscard]] bool IsShown() const;
    /// The back key on a shown dialog: cancel, or close.
    void OnBackKey();

    [[nodiscard]] const std::string& DecideLabel() const { return _decide; }
    [[nodiscard]] const std::string& CancelLabel() const { return _cancel; }
    [[nodiscard]] const std::string& CloseLabel() const { return _close; }

    void OnDestroy() override;

private:
    std::string _decide = "はい";
    std::string _cancel = "いいえ";
    std::string _close = "閉じる";
    std::function<void(bool)> _select;
    std::function<void()> _submit;
    engine::WeakRef<engine::Node> _dialog;

    engine::Node& Dialog();
    void Open(const std::string& title, const std::string& message, bool select);
    void Finish(bool decided);
};
