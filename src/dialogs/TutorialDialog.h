#pragma once

#include <functional>

#include "ui/DialogBase.h"

/// How to play. Closing resumes play 0.5 s later and, once the dimming has faded (0.3 s), runs the
/// opener's callback (the quiz screen starts its first question with it).
class TutorialDialog : public DialogBase {
public:
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    /// Run after closing; may be empty.
    std::function<void()> callback;

    void OnPointerBtnClose();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
};
