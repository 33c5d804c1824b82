#pragma once

#include <memory>

#include "core/ScreenAdServices.h"
#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

namespace engine {
class Text;
} // namespace engine

/// Sits after an answer of a multi-question diagnosis (and after a clear of the item mode): it counts towards
/// the interstitial and the trap ad, reports the install-tracking milestone of the section's turn, and lets the
/// player go on. "btn_yes" confirms the answer (the next question, or the confirm screen after the last),
/// "btn_no" goes back to the question, "btn_next" (item mode) to the next section or the next screen, and
/// "btn_list" to the stage select. While the trap is due or open, yes, no and next do nothing; its close
/// control is "Trap/btn_close". A step, rectangle or trap still pending when the screen leaves is dropped.
class CushionLayer : public LayerBase {
public:
    static constexpr float NEXT_DELAY = 0.4f;
    static constexpr float BACK_DELAY = 0.3f;
    static constexpr float CONFIRM_DELAY = 0.3f;

    // Layout fields.
    engine::WeakRef<engine::Node> _trapBg;
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name

    void OnPointerClickBtnYes();
    void OnPointerClickBtnNo();
    void OnPointerClickBtnNext();
    void OnPointerClickBtnList();
    void OnPointerBtnTrapClose();
    /// The back key closes an open trap, else goes back to the question (or, in item mode, on).
    void OnBackKey() override;

    /// A trap is due or open.
    [[nodiscard]] bool OpenTrap() const { return _trap && _trap->BlocksForward(); }
    [[nodiscard]] bool TrapShown() const { return _trap && _trap->IsOpen(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnDisable() override;

private:
    std::unique_ptr<ITrapAd> _trap;
    engine::WeakRef<engine::Text> _questionText;
    engine::WeakRef<engine::Text> _choiceText;
    /// A button has led away on this showing: yes, no and next act once.
    bool _left = false;

    [[nodiscard]] bool MayLeave() const { return !_left && !OpenTrap(); }
    void ShowChoice();
    /// Drops what this showing still had pending: its steps, the trap and its rectangle.
    void DropPending();
};
