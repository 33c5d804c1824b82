#pragma once

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

/// The question of the current section. Closing it makes play live 0.5 s later, starts the time limit,
/// fades in a new section's picture where the screen does that, and opens the question picture when
/// _isQuestionImage is set.
class QuestionDialog : public DialogBase {
public:
    static constexpr float PLAY_DELAY_SECONDS = 0.5f;

    // Layout field.
    bool _isQuestionImage = false;

    void OnPointerClickBtnClose();
    void OnBackKey() override { OnPointerClickBtnClose(); }
    void SetIsPlaying();

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Component> _questionText;
    engine::WeakRef<engine::Component> _textScroll;
};
