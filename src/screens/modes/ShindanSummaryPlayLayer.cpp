#include "screens/modes/ShindanSummaryPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "screens/modes/ModeKit.h"

COMPONENT_CLASS(ShindanSummaryPlayLayer, b) {
    b.Base("LayerBase");
    b.Field("_isEffect", static_cast<bool ShindanSummaryPlayLayer::*>(&ShindanPlayBase::_isEffect))
        .Field("_selectDialog", static_cast<int ShindanSummaryPlayLayer::*>(&ModePlayLayer::_selectDialog))
        .Method("OnPointerBtnShare", &ShindanSummaryPlayLayer::OnPointerBtnShare)
        .Method("OnPointerClickBtnBack",
                static_cast<void (ShindanSummaryPlayLayer::*)()>(&ModePlayLayer::OnPointerClickBtnBack));
}

void ShindanSummaryPlayLayer::OnCreate() {
    engine::Node* node = GetNode();
    _stageText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stageText"));
    _clearText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stage_clear/clear_text"));
    CreateShindan();
    if (node->Find("btn_share")) SetPointerClick("btn_share", [this] { OnPointerBtnShare(); });
}

void ShindanSummaryPlayLayer::OnInitialize() {
    _answered = false;
    if (!InitializeShindan()) return;
    GameManager* game = GameManager::Instance(*this);
    const StageData* stage = ScreenKit::StageAt(*this, game->SelectStageNumber);
    const int questions = stage ? ModeKit::QuestionCount(*this, *stage) : 0;
    if (auto* text = _stageText.Get()) text->SetText("Q." + std::to_string(game->CurrentSection + 1));
    if (auto* text = _clearText.Get())
        text->SetText(std::to_string(game->CurrentSection + 1) + "/" + std::to_string(questions));
}

const std::string* ShindanSummaryPlayLayer::ContentLabel(int num) const {
    const SectionChoice* choice = currentSectionData.ChoiceFor(num);
    return choice ? &choice->Choice : nullptr;
}

void ShindanSummaryPlayLayer::OnPointerShindanBtn(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || _answered) return;
    _answered = true;
    game->SelectedShindanNum = num;
    Invoke("SetCushionLayer", CUSHION_SECONDS, [this] { SetCushionLayer(); });
}

void ShindanSummaryPlayLayer::SetCushionLayer() { ScreenKit::SetLayer(*this, "CushionLayer"); }

void ShindanSummaryPlayLayer::OnPointerBtnShare() {
    ScreenKit::PlaySound(*this, "btn_click");
    const GameManager* game = GameManager::Find(*this);
    if (!game || !game->isPlaying) return;
    ServiceCalls::Share(*this, ResultKit::ShareText(*game));
}
