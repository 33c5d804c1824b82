#pragma once

#include <memory>
#include <string>

#include "core/ScreenAdServices.h"
#include "core/ScreenRole.h"
#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

class GameManager;

/// What the clear and miss screens share: once per result the section is marked as played, the ads are told
/// of the result (they pace the trap and show it, a rectangle ad or the banner) and the first answer to the
/// section is recorded; on every showing the result sound plays and the save record is rebuilt while the stage is open.
/// One "next" button leads on; while the showing's trap holds it back it is refused.
///
/// The trap opens the panel _trapBg; its close button is "Trap/btn_close". The back key closes an open trap,
/// else acts as "next": a result screen is a hand-over, and the screens after it lead back to the list.
class ResultLayerBase : public LayerBase {
public:
    // Layout fields.
    /// The trap panel, hidden until a trap opens.
    engine::WeakRef<engine::Node> _trapBg;
    /// The frame of the rectangle ad.
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name

    virtual void OnPointerClickBtnNext();
    /// The trap panel's close control.
    void OnPointerBtnTrapClose();
    /// The back key and the header's back button.
    void OnPointerBtnBack();
    void OnBackKey() override { OnPointerBtnBack(); }

    /// A trap is due or open and holds "next" back.
    [[nodiscard]] bool IsTrap() const { return _trap && _trap->BlocksForward(); }
    /// The trap panel is up.
    [[nodiscard]] bool TrapShown() const { return _trap && _trap->IsOpen(); }

protected:
    /// Which of the ads' trap screens this is.
    [[nodiscard]] virtual TrapScreen TrapKind() const = 0;
    /// "Clear" or "Miss": the event name's start and the word of the trap log line.
    [[nodiscard]] virtual const char* ResultName() const = 0;
    [[nodiscard]] virtual bool Cleared() const = 0;
    /// The screen "next" leads to.
    [[nodiscard]] virtual ScreenRole NextRole() const = 0;
    /// What only this screen records of a result, once per result, after the first answer.
    virtual void OnResultRecorded(GameManager&) {}
    /// What only this screen does on every showing, before the sound.
    virtual void OnResultShown(GameManager&) {}

    void OnCreate() override;
    void OnInitialize() override;

private:
    /// This showing's trap ad, from the ads (none without them).
    std::unique_ptr<ITrapAd> _trap;
};
