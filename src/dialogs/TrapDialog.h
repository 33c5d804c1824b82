#pragma once

#include "ui/DialogBase.h"

/// A plain notice that any screen may show; closing it leaves play as it is.
class TrapDialog : public DialogBase {
public:
    void OnPointerBtnClose();
    /// Kept for openers that resume play themselves; the dialog does not schedule it.
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
};
