#pragma once

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

class IWordEntryScreen;

/// Asks the player to confirm the word composed on a play screen's word panel. OK judges it once per showing
/// and shows the clear or miss screen as the dimming fades; close (and the back key) gives back the last word
/// and lets play go on 0.5 s later. Nothing it scheduled runs once its screen has gone.
///
/// Children: "summary/btn_ok", "summary/btn_close" and, when the layout has it, "summary/word" (the text
/// composed).
class MojiSelectionDialog : public DialogBase {
public:
    static constexpr float PLAY_DELAY_SECONDS = 0.5f;
    static constexpr float OVER_FADE_SECONDS = 0.3f;

    /// The screen the next showing works for; the panel's screen sets it before showing the dialog.
    void SetScreen(engine::Component& screen);

    void OnPointerClickBtnOk();
    void OnPointerClickBtnClose();
    void OnBackKey() override { OnPointerClickBtnClose(); }

    /// OK or close has been pressed on this showing.
    [[nodiscard]] bool Answered() const { return _answered; }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Component> _screen;
    bool _answered = false;

    /// The screen while it is shown; null once it has left.
    [[nodiscard]] IWordEntryScreen* Screen() const;
};
