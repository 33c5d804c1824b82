/*
 * Plays a diagnosis made of a single question: a pick fills the confirm panel, "yes" records the
 * answer and leads on, "no" reopens the picking. Two fields hold the state: _selectedItemNum is -1
 * until a pick waits for its answer, and _confirmed is true once "yes" was taken. The panel and
 * the next screen come through named delayed calls, which OnDisable cancels. A question without
 * answers is passed on to another screen before any of this starts.
 */
#include "screens/modes/ShindanLayer.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "ui/LayerManager.h"

COMPONENT_CLASS(ShindanLayer, b) {
    RegisterPlayScreenFields(b);
    b.Field("_multiQuestionScreen", &ShindanLayer::_multiQuestionScreen)
        .Method("OnPointerBtnYes", &ShindanLayer::OnPointerBtnYes)
        .Method("OnPointerBtnNo", &ShindanLayer::OnPointerBtnNo);
}

void ShindanLayer::OnPlayCreate() {
    ShindanPlayBase::OnPlayCreate();
    engine::Node* node = GetNode();
    if (engine::Node* panel = node->Find("ShindanSelect")) _shindanSelect = panel->Ref();
    if (engine::Node* panel = node->Find("ShindanConfirm")) _shindanConfirm = panel->Ref();
    // Follows the panel lookup, since SetConfirmShown does nothing while _shindanConfirm is empty.
    SetConfirmShown(false);
    _selectedImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ShindanConfirm/ImageBg/SelectedImage"));
    _resultImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ShindanConfirm/ImageBg/resultImage"));
    _resultText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("ShindanConfirm/ImageBg/SelectedImage/Text"));
    _clearText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("play_header/stageText"));
    // The confirm panel's buttons; the tutorial panel's close is the base's.
    SetPointerClick("ShindanConfirm/btn_yes", [this] { OnPointerBtnYes(); });
    SetPointerClick("ShindanConfirm/btn_no", [this] { OnPointerBtnNo(); });
}

void ShindanLayer::OnPlayShown() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const LayerManager* layers = LayerManager::Find(*this);
    // A diagnosis whose question gives no answers is the longer form, which has a screen of its own.
    if (currentSectionData.Answers.empty() && layers && layers->GetLayer(_multiQuestionScreen)) {
        ScreenKit::SetLayer(*this, _multiQuestionScreen);
        return;
    }
    _selectedItemNum = -1;
    _confirmed = false;
    SetConfirmShown(false);
    ShindanPlayBase::OnPlayShown();
    if (auto* text = _clearText.Get()) {
        char number[16];
        // Stage() counts from 0, so a value of 4 is shown as "005". The buffer holds any 32-bit
        // int with its sign and the closing null.
        std::snprintf(number, sizeof number, "%03d", game->Flow().Stage() + 1);
        text->SetText(number);
    }
    if (engine::Node* panel = _shindanSelect.Get()) panel->SetActive(true);
}

// Without these cancels a call still due could bring the panel back, or switch to the confirm
// screen, after the player has already gone elsewhere.
void ShindanLayer::OnDisable() {
    ShindanPlayBase::OnDisable();
    CancelInvoke("ShowShindanConfirm");
    CancelInvoke("HideShindanConfirm");
    CancelInvoke("ShowConfirmLayer");
    SetConfirmShown(false);
}

// Returns a pointer into the answer found, not a copy, so it is good only as long as that answer;
// null means the section has no answer of this number.
const std::string* ShindanLayer::ContentLabel(int num) const {
    const ShindanAnswer* answer = currentSectionData.AnswerFor(num);
    return answer ? &answer->Answer : nullptr;
}

void ShindanLayer::SetConfirmShown(bool shown) {
    if (engine::Node* panel = _shindanConfirm.Get()) panel->SetActive(shown);
}

// Only builds the path, which the caller puts into the image. The range test keeps num - 1 inside
// the three names, and 4, 0 or 9 end at "choice_D".
std::string ShindanLayer::SetAnswerBGImage(int num) {
    static constexpr const char* NAMES[] = {"choice_A", "choice_B", "choice_C"};
    return std::string("illust/") + (num >= 1 && num <= 3 ? NAMES[num - 1] : "choice_D");
}

// The sound comes before the guard, so ignored taps still click. The panel is filled at once but
// shown only after CONFIRM_SHOW_SECONDS.
void ShindanLayer::OnPointerShindanBtn(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    // One pick waits for its "yes" or "no"; after "yes" the answer is given.
    if (_confirmed || _selectedItemNum != -1) return;
    if (auto* image = _selectedImage.Get()) image->picture.path = SetAnswerBGImage(num);
    const ShindanAnswer* answer = currentSectionData.AnswerFor(num);
    // An answer without a picture clears the path and hides the node, so the picture of an earlier
    // pick does not show.
    if (auto* image = _resultImage.Get()) {
        const bool picture = answer && !answer->AnswerIllust.empty();
        image->picture.path = picture ? ScreenKit::PicturePath("illust/result/", answer->AnswerIllust) : std::string();
        image->GetNode()->SetActive(picture);
    }
    if (auto* text = _resultText.Get()) text->SetText(answer ? answer->Answer : ButtonLabel(num));
    _selectedItemNum = num;
    Invoke("ShowShindanConfirm", CONFIRM_SHOW_SECONDS, [this] { SetConfirmShown(true); });
}

// Moves from "picked" to "confirmed" and stays there until the next showing, so later picks and
// presses change nothing.
void ShindanLayer::OnPointerBtnYes() {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || _confirmed || _selectedItemNum == -1) return;
    _confirmed = true;
    Invoke("HideShindanConfirm", CONFIRM_HIDE_SECONDS, [this] { SetConfirmShown(false); });
    // The number is handed to the game before the local pick is cleared, and before the answer is
    // recorded with that game below.
    game->SelectedShindanNum = _selectedItemNum;
    _selectedItemNum = -1;
    game->Flow().SetPlaying(false);
    // The one question is the whole diagnosis: the stage is answered and completed here.
    ModeKit::RecordDiagnosisAnswer(*this, *game);
    // Due at 0.26 s, just after the panel's hiding at 0.25 s, so the panel goes before the screen
    // changes.
    Invoke("ShowConfirmLayer", RESULT_SECONDS, [this] { ShowConfirmLayer(); });
}

void ShindanLayer::OnPointerBtnNo() {
    if (_confirmed || _selectedItemNum == -1) return;
    ScreenKit::PlaySound(*this, "cancel");
    // Drops a showing still due from the pick, which would otherwise open the panel with nothing
    // selected.
    CancelInvoke("ShowShindanConfirm");
    Invoke("HideShindanConfirm", NO_HIDE_SECONDS, [this] { SetConfirmShown(false); });
    _selectedItemNum = -1;
}

void ShindanLayer::ShowConfirmLayer() { ScreenKit::SetLayer(*this, ScreenRole::Confirm); }
