/*
 * Asks for a review and runs whichever handler the opener put on the review button. Both handlers
 * end in the same Review step, which opens the link, saves the fact and hides the dialog; the hint
 * variant also counts a hint and opens it in the hint dialog. OnCreate installs the plain handler,
 * which stays until an event setter replaces it.
 */
#include "dialogs/ReviewDialog.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "dialogs/HintDialog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ReviewDialog, b) {
    b.Base("DialogBase");
    b.Method("OnPointerBtnClose", &ReviewDialog::OnPointerBtnClose)
        .Method("OnPointerBtnReview", &ReviewDialog::OnPointerBtnReview)
        .Method("OnPointerBtnReviewHint", &ReviewDialog::OnPointerBtnReviewHint);
}

void ReviewDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
    SetPointerClick("btn_review", [this] { OnPointerBtnReview(); });
}

// The four characters a, backslash, n, b become a, line break, b: the match also skips the "n". A
// backslash at the very end, or before another character, is copied as it is. There is no escape
// for it: of two backslashes before an "n", the first is copied and the second still makes a
// break.
std::string ReviewDialog::WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ReviewDialog::SetEvent(const std::string& text, void (ReviewDialog::*handler)()) {
    // Without this removal the button would keep its earlier handler beside the new one, and one
    // click could run both.
    DeletePointerClick("btn_review");
    SetPointerClick("btn_review", [this, handler] { (this->*handler)(); });
    engine::Node* body = GetNode()->Find(BODY_PATH);
    if (auto* widget = body ? body->GetComponent<engine::Text>() : nullptr) widget->SetText(WithLineBreaks(text));
}

void ReviewDialog::SetDefaultEvent(const std::string& reviewText) {
    SetEvent(reviewText, &ReviewDialog::OnPointerBtnReview);
}

void ReviewDialog::SetHintEvent(const std::string& hitText) {
    SetEvent(hitText, &ReviewDialog::OnPointerBtnReviewHint);
}

void ReviewDialog::OnPointerBtnClose() { Hide(true); }

void ReviewDialog::Review() {
    dialogs::OpenURL(*this, dialogs::ReviewStatus(*this).ShareLink);
    if (GameManager* game = GameManager::Instance(*this)) {
        game->IsReviewDone = true;
        game->SaveProgress();
    }
    if (UIManager* ui = UIManager::Instance(*this)) ui->HideDialog(GetNode()->Name(), true);
}

void ReviewDialog::OnPointerBtnReview() { Review(); }

void ReviewDialog::OnPointerBtnReviewHint() {
    // Counted before Review(), whose SaveProgress() then runs with the new count already in place.
    if (GameManager* game = GameManager::Instance(*this)) ++game->HintCount;
    Review();
    UIManager* ui = UIManager::Instance(*this);
    if (auto* hint = ui ? dynamic_cast<HintDialog*>(ui->GetDialog("HintDialog")) : nullptr) hint->OpneHint(false);
}
