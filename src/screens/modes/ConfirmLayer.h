#pragma once

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

namespace engine {
class Text;
} // namespace engine

/// Shown when a diagnosis is complete: "btn_result" shows the result at once, "btn_movie" after a rewarded
/// video watched to its end (at once when no video is ready). With _isTrap the screen opens a trap ad
/// TrapTime seconds after it is shown, and the two buttons wait until the trap's "Trap/btn_close" closes it;
/// without one due or open they always work. "StageName" names the finished diagnosis.
class ConfirmLayer : public LayerBase {
public:
    static constexpr float REWARD_DELAY = 0.5f;

    // Layout fields.
    engine::WeakRef<engine::Node> _trapBg;
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name
    bool _isTrap = false;

    void OnPointerClickBtnResult();
    void OnPointerClickBtnMovie();
    void OnPointerBtnTrapClose();
    /// The rectangle before the result, in the screen's frame.
    void ShowRectangle();
    void ShowTrap();
    /// The back key closes an open trap, else shows the result.
    void OnBackKey() override;

    /// A trap is due or open: the buttons wait.
    [[nodiscard]] bool TrapPending() const { return _trapDue || _trapOpen; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnDisable() override;

private:
    engine::WeakRef<engine::Text> _stageName;
    bool _trapDue = false;
    bool _trapOpen = false;
    bool _left = false;

    void GoToResult();
};
