/*
 * Runs a diagnosis one question per showing. Each showing reopens the _answered guard, lets the
 * base fill in the question and labels, then writes the question number and the progress over what
 * the base left. The first pick is stored in SelectedShindanNum, closes the guard and schedules
 * the move to the cushion layer. Sharing stands apart from this and works only while play is live.
 */
#include "screens/modes/ShindanSummaryPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "screens/modes/ModeKit.h"

COMPONENT_CLASS(ShindanSummaryPlayLayer, b) {
    RegisterPlayScreenFields(b);
    b.Method("OnPointerBtnShare", &ShindanSummaryPlayLayer::OnPointerBtnShare);
}

void ShindanSummaryPlayLayer::OnPlayCreate() {
    ShindanPlayBase::OnPlayCreate();
    engine::Node* node = GetNode();
    _stageText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stageText"));
    _progressText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stage_clear/clear_text"));
    if (node->Find("btn_share")) SetPointerClick("btn_share", [this] { OnPointerBtnShare(); });
}

void ShindanSummaryPlayLayer::OnPlayShown() {
    // _answered stays true after a pick, so without this reset a screen shown again would ignore
    // every button.
    _answered = false;
    ShindanPlayBase::OnPlayShown();
    const GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    const PlayFlow& flow = game->Flow();
    const StageData* stage = flow.CurrentStage();
    // Without a stage the total is 0. Sections count from 0, so section 2 of a five-question stage
    // reads "Q.3" and "3/5".
    const int questions = stage ? ModeKit::QuestionCount(*this, *stage) : 0;
    if (auto* text = _stageText.Get()) text->SetText("Q." + std::to_string(flow.Section() + 1));
    // Over the base's cleared-of-total count: where the diagnosis stands.
    if (auto* text = _progressText.Get())
        text->SetText(std::to_string(flow.Section() + 1) + "/" + std::to_string(questions));
}

const std::string* ShindanSummaryPlayLayer::ContentLabel(int num) const {
    // Null makes the base fall back to the layout's label.
    const SectionChoice* choice = currentSectionData.ChoiceFor(num);
    return choice ? &choice->Choice : nullptr;
}

void ShindanSummaryPlayLayer::OnPointerShindanBtn(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    // The sound has already played, so a second tap is heard but neither replaces the pick nor
    // schedules a second layer change.
    if (!game || _answered) return;
    _answered = true;
    game->SelectedShindanNum = num;
    Invoke("SetCushionLayer", CUSHION_SECONDS, [this] { SetCushionLayer(); });
}

void ShindanSummaryPlayLayer::SetCushionLayer() { ScreenKit::SetLayer(*this, ScreenRole::Cushion); }

void ShindanSummaryPlayLayer::OnPointerBtnShare() {
    ScreenKit::PlaySound(*this, "btn_click");
    const GameManager* game = GameManager::Find(*this);
    if (!game || !IsPlaying()) return;
    ServiceCalls::Share(*this, ResultKit::ShareText(*game));
}
