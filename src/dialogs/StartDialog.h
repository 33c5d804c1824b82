#pragma once

#include "ui/DialogBase.h"

/// A short "the investigation begins" card between the title card and the question: 1.5 s after it is
/// shown it slides away, play is let through, and 0.3 s later the question opens.
class StartDialog : public DialogBase {
public:
    static constexpr float SHOW_SECONDS = 1.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    void SetIsQuestion();
    /// The back key does at once what the card does after its time.
    void OnBackKey() override { SetIsQuestion(); }

protected:
    void OnInitialize() override;
};
