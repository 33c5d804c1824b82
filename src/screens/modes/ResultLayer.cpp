/*
 * Shows the outcome of a finished diagnosis and offers three ways on: the next stage, the list or
 * sharing. OnCreate finds the widgets and wires the buttons; OnInitialize fills them from the
 * finished stage's outcome and prepares the share message, which the share button later sends as
 * it stands. _left is shared by "next" and "list", so that one showing is left only once.
 */
#include "screens/modes/ResultLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "screens/modes/ModeKit.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ResultLayer, b) {
    b.Base("LayerBase");
    b.Field("_shareText", &ResultLayer::_shareText)
        .Method("OnPointerClickBtnNext", &ResultLayer::OnPointerClickBtnNext)
        .Method("OnPointerClickBtnShare", &ResultLayer::OnPointerClickBtnShare)
        .Method("OnPointerClickBtnList", &ResultLayer::OnPointerClickBtnList);
}

void ResultLayer::OnCreate() {
    engine::Node* node = GetNode();
    _answerObj = engine::WeakRef(node->Find("answerImage"));
    _subjectText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("resultSubject"));
    _resultImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("answerImage/resultImage"));
    _resultText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("answerImage/Text"));
    _textScroll = engine::WeakRef(node->FindComponentOrNull<engine::ScrollView>("explane"));
    _answerText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("explane/Text"));
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
    SetPointerClick("btn_share", [this] { OnPointerClickBtnShare(); });
    SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void ResultLayer::OnInitialize() {
    _left = false;
    // Set before the game check, so the back button leads to the list even when there is no game
    // to show a result for.
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnList(); });
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    const int stageIndex = ModeKit::FinishedStage(*game);
    const ModeKit::Outcome outcome = ModeKit::DiagnosisOutcome(*this, *game, stageIndex);
    const StageData* stage = ScreenKit::StageAt(*this, stageIndex);
    // A stage that is not found gives an empty name, which then goes into both the result text and
    // the share message.
    const std::string name = stage ? stage->StageName : std::string();
    if (auto* text = _subjectText.Get()) text->SetText(outcome.subject);
    // This widget shows the stage's name; the outcome's own words go to _answerText below.
    if (auto* text = _resultText.Get()) text->SetText(name);
    // An outcome without a picture hides the image node, and one with a picture turns it on again
    // after such a showing.
    if (auto* image = _resultImage.Get()) {
        image->picture.path = outcome.picture;
        image->GetNode()->SetActive(!outcome.picture.empty());
    }
    if (auto* text = _answerText.Get()) {
        text->SetText(outcome.text);
        // The text is the scrolled content: as tall as its lines.
        engine::Node* node = text->GetNode();
        // The height is measured after the new text is set, and the width stays as the layout gave
        // it. The scroll to the top comes after this, when the content has its final height.
        node->SetSize({node->Size().x, text->PreferredHeight()});
    }
    if (auto* scroll = _textScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
    // For the name "A" and the subject "B" the default format gives "A：B".
    _shareMessage = ScreenKit::Format(_shareText, {name, outcome.subject});
}

// _left is set only once the game is found, so a press that finds none does not use up the exit.
void ResultLayer::OnPointerClickBtnNext() {
    if (_left) return;
    engine::Log::Info("LevelCompleted");
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    _left = true;
    game->HideRectangle();
    game->ShowBanner();
    ModeKit::LeadOnAfterStage(*this, *game);
}

// Not held back by _left and does not set it: sharing keeps the screen open and can be repeated.
void ResultLayer::OnPointerClickBtnShare() {
    ScreenKit::PlaySound(*this, "btn_click");
    ServiceCalls::Share(*this, _shareMessage);
}

// Also the way out for the back key and the UI's back button, so a second press from either does
// nothing once the screen is being left.
void ResultLayer::OnPointerClickBtnList() {
    if (_left) return;
    _left = true;
    ResultKit::GoToList(*this);
}
