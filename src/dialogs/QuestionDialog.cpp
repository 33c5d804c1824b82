/*
 * Shows the current section's question in a scrollable text and makes closing it the start of
 * play. Creation caches the two widgets and initialization fills them. The close button and the
 * back key share one handler, which schedules play, hides the dialog, opens the picture dialog if
 * the layout asks for it, and then deals with the timer and the play screen.
 */
#include "dialogs/QuestionDialog.h"

#include "content/Section.h"
#include "dialogs/DialogKit.h"
#include "dialogs/IPlayScreen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(QuestionDialog, b) {
    b.Base("DialogBase");
    b.Field("_isQuestionImage", &QuestionDialog::_isQuestionImage);
    b.Method("OnPointerClickBtnClose", &QuestionDialog::OnPointerClickBtnClose);
}

void QuestionDialog::OnCreate() {
    engine::Node* node = GetNode();
    if (engine::Node* text = node->Find("explane/Text"))
        if (auto* widget = text->GetComponent<engine::Text>()) _questionText = widget->Ref();
    if (engine::Node* scroll = node->Find("explane"))
        if (auto* widget = scroll->GetComponent<engine::ScrollView>()) _textScroll = widget->Ref();
    SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void QuestionDialog::OnInitialize() {
    const Section* section = dialogs::CurrentSection(*this);
    // The cast relies on OnCreate, which fills this ref only from GetComponent<engine::Text>. With
    // no current section the text is emptied, so an earlier question cannot stay visible.
    if (auto* text = static_cast<engine::Text*>(_questionText.Get())) text->SetText(section ? section->Question : "");
    if (auto* scroll = static_cast<engine::ScrollView*>(_textScroll.Get())) scroll->SetVerticalNormalizedPosition(1);
}

void QuestionDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }

void QuestionDialog::OnPointerClickBtnClose() {
    Invoke("SetIsPlaying", PLAY_DELAY_SECONDS, [this] { SetIsPlaying(); });
    Hide(true);
    if (_isQuestionImage) {
        if (UIManager* ui = UIManager::Instance(*this)) ui->ShowDialog("QuestionImageDialog");
    }
    dialogs::SetPlayTimerCount(*this, true);
    if (IPlayScreen* play = IPlayScreen::Find(*this); play && play->IsFadeStageImage()) play->FadeStageImage();
}
