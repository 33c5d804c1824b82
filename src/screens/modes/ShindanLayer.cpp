#include "screens/modes/ShindanLayer.h"

#include <cstdio>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "ui/LayerManager.h"

COMPONENT_CLASS(ShindanLayer, b) {
    b.Base("LayerBase");
    b.Field("_isEffect", static_cast<bool ShindanLayer::*>(&ShindanPlayBase::_isEffect))
        .Field("_selectDialog", static_cast<int ShindanLayer::*>(&ModePlayLayer::_selectDialog))
        .Field("_tutorialDialog", &ShindanLayer::_tutorialDialog)
        .Field("_multiQuestionScreen", &ShindanLayer::_multiQuestionScreen)
        .Method("OnPointerBtnYes", &ShindanLayer::OnPointerBtnYes)
        .Method("OnPointerBtnNo", &ShindanLayer::OnPointerBtnNo)
        .Method("OnPointerClickBtnBack", static_cast<void (ShindanLayer::*)()>(&ModePlayLayer::OnPointerClickBtnBack));
}

void ShindanLayer::OnCreate() {
    engine::Node* node = GetNode();
    if (engine::Node* panel = node->Find("ShindanSelect")) _shindanSelect = panel->Ref();
    if (engine::Node* panel = node->Find("ShindanConfirm")) _shindanConfirm = panel->Ref();
    SetConfirmShown(false);
    _selectedImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ShindanConfirm/ImageBg/SelectedImage"));
    _resultImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ShindanConfirm/ImageBg/resultImage"));
    _resultText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("ShindanConfirm/ImageBg/SelectedImage/Text"));
    _stageText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("StageText"));
    _clearText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("play_header/stageText"));
    CreateShindan();
    SetPointerClick("ShindanConfirm/btn_yes", [this] { OnPointerBtnYes(); });
    SetPointerClick("ShindanConfirm/btn_no", [this] { OnPointerBtnNo(); });
    if (node->Find("Scroll View/btn_close"))
        SetPointerClick("Scroll View/btn_close", [this] { OnPointerBtnTutorialClose(); });
}

void ShindanLayer::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const Section* section = ScreenKit::SectionAt(*this, game->SelectStageNumber, game->CurrentSection);
    const LayerManager* layers = LayerManager::Find(*this);
    if (section && section->Answers.empty() && layers && layers->GetLayer(_multiQuestionScreen)) {
        ScreenKit::SetLayer(*this, _multiQuestionScreen);
        return;
    }
    _selectedItemNum = -1;
    _confirmed = false;
    SetConfirmShown(false);
    if (!InitializeShindan()) return;
    if (auto* text = _stageText.Get()) {
        text->GetNode()->Rect().localScale = {1, 1, 1};
        text->SetText("CASE " + std::to_string(PlayKit::SelectedStageIndex(*game) + 1));
    }
    if (auto* text = _clearText.Get()) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", game->SelectStageNumber + 1);
        text->SetText(number);
    }
    if (engine::Node* panel = _shindanSelect.Get()) panel->SetActive(true);
}

void ShindanLayer::OnDisable() {
    ModePlayLayer::OnDisable();
    SetConfirmShown(false);
}

const std::string* ShindanLayer::ContentLabel(int num) const {
    const ShindanAnswer* answer = currentSectionData.AnswerFor(num);
    return answer ? &answer->Answer : nullptr;
}

void ShindanLayer::SetConfirmShown(bool shown) {
    if (engine::Node* panel = _shindanConfirm.Get()) panel->SetActive(shown);
}

std::string ShindanLayer::SetAnswerBGImage(int num) {
    static constexpr const char* NAMES[] = {"choice_A", "choice_B", "choice_C"};
    return std::string("illust/") + (num >= 1 && num <= 3 ? NAMES[num - 1] : "choice_D");
}

void ShindanLayer::OnPointerShindanBtn(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    // One pick waits for its "yes" or "no"; after "yes" the answer is given.
    if (_confirmed || _selectedItemNum != -1) return;
    if (auto* image = _selectedImage.Get()) image->picture.path = SetAnswerBGImage(num);
    const ShindanAnswer* answer = currentSectionData.AnswerFor(num);
    if (auto* image = _resultImage.Get()) {
        const bool picture = answer && !answer->AnswerIllust.empty();
        image->picture.path = picture ? ScreenKit::PicturePath("illust/result/", answer->AnswerIllust) : std::string();
        image->GetNode()->SetActive(picture);
    }
    if (auto* text = _resultText.Get()) text->SetText(answer ? answer->Answer : ButtonLabel(num));
    _selectedItemNum = num;
    Invoke("ShowShindanConfirm", CONFIRM_SHOW_SECONDS, [this] { SetConfirmShown(true); });
}

void ShindanLayer::OnPointerBtnYes() {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || _confirmed || _selectedItemNum == -1) return;
    _confirmed = true;
    Invoke("HideShindanConfirm", CONFIRM_HIDE_SECONDS, [this] { SetConfirmShown(false); });
    game->SelectedShindanNum = _selectedItemNum;
    _selectedItemNum = -1;
    game->isPlaying = false;
    // The one question is the whole diagnosis: the stage is answered and completed here.
    ModeKit::RecordDiagnosisAnswer(*this, *game);
    Invoke("ShowConfirmLayer", RESULT_SECONDS, [this] { ShowConfirmLayer(); });
}

void ShindanLayer::OnPointerBtnNo() {
    if (_confirmed || _selectedItemNum == -1) return;
    ScreenKit::PlaySound(*this, "cancel");
    CancelInvoke("ShowShindanConfirm");
    Invoke("HideShindanConfirm", NO_HIDE_SECONDS, [this] { SetConfirmShown(false); });
    _selectedItemNum = -1;
}

void ShindanLayer::OnPointerBtnTutorialClose() {
    if (engine::Node* panel = _tutorialDialog.Get()) panel->SetActive(false);
    if (GameManager* game = GameManager::Instance(*this)) game->IsTutorialPlayed = true;
}

void ShindanLayer::ShowConfirmLayer() { ScreenKit::SetLayer(*this, "ConfirmLayer"); }
