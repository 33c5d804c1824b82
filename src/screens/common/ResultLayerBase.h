#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

class GameManager;

/// What the clear and miss screens share: on every showing the section is marked as played, the result
/// counts towards the trap cadence and gets a trap ad, a rectangle ad or the banner, the first answer to the
/// section is recorded, the result sound plays and the save record is rebuilt while the stage is open. One
/// "next" button leads on; while a trap is due it is refused.
///
/// The trap: every Status.TrapCount-th result (with TrapOn = 1) opens the panel _trapBg TrapTime seconds after
/// the screen is shown; its close button is "Trap/btn_close". The back key closes an open trap, else acts as
/// "next": a result screen is a hand-over, and the screens after it lead back to the list.
class ResultLayerBase : public LayerBase {
public:
    // Layout fields.
    /// The trap panel, hidden until a trap opens.
    engine::WeakRef<engine::Node> _trapBg;
    /// The frame of the rectangle ad.
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name

    /// Opens the trap panel (run by a scheduled call TrapTime seconds after the showing).
    virtual void ShowTrap() = 0;
    virtual void OnPointerClickBtnNext();
    virtual void OnPointerBtnTrapClose() = 0;
    /// The back key and the header's back button.
    void OnPointerBtnBack();
    void OnBackKey() override { OnPointerBtnBack(); }

    /// A trap is due or open: "next" is refused.
    [[nodiscard]] bool IsTrap() const { return _isTrap; }
    [[nodiscard]] bool TrapShown() const;

protected:
    bool _isTrap = false;

    /// "Clear" or "Miss": the event name's start and the word of the trap log line.
    [[nodiscard]] virtual const char* ResultName() const = 0;
    [[nodiscard]] virtual bool Cleared() const = 0;
    /// The screen "next" leads to.
    [[nodiscard]] virtual std::string NextLayerName() const = 0;
    /// What only this screen does on showing, after the first answer is recorded and before the sound.
    virtual void OnResultShown(GameManager&) {}

    void OnCreate() override;
    void OnInitialize() override;

    /// Shows the trap panel and its rectangle in the slot drawn for it.
    void OpenTrapPanel();
    /// Hides the trap panel and its rectangle and brings the banner back.
    void CloseTrapPanel();

private:
    void ChooseAd(GameManager& game);
};
