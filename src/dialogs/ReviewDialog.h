#pragma once

#include <string>

#include "ui/DialogBase.h"

/// Asks for a store review. Shown with the default event by the play screens (a review only records it)
/// or with the hint event by the hint dialog (a review also unlocks the hint). Each setter replaces the
/// review button's handlers, so the button runs the handler of the last event set.
class ReviewDialog : public DialogBase {
public:
    /// The body's widget, under the dialog.
    static constexpr const char* BODY_PATH = "bg/Text";

    void SetDefaultEvent(const std::string& reviewText);
    void SetHintEvent(const std::string& hitText);
    void OnPointerBtnClose();
    void OnPointerBtnReview();
    void OnPointerBtnReviewHint();

    /// Every backslash followed by "n" in a settings text made a line break; real line breaks stay.
    [[nodiscard]] static std::string WithLineBreaks(const std::string& text);

protected:
    void OnCreate() override;

private:
    void SetEvent(const std::string& text, void (ReviewDialog::*handler)());
    /// Opens the store page, records the review and hides the dialog.
    void Review();
};
