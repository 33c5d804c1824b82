#pragma once

#include <functional>

#include "ui/DialogBase.h"

/// Offers to continue a stage where it was left or to start it over; the opener sets both callbacks
/// before showing "RestartDialog".
class RestartDialog : public DialogBase {
public:
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    std::function<void()> continueCallback;
    std::function<void()> restartCallback;

    void OnPointerBtnContinue();
    void OnPointerBtnRedo();
    void OnPointerBtnClose();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
};
