/*
 * Starts play once the title card closes, in one of two ways chosen from the current stage. For a
 * stage with a before picture it hides the header and hands the picture to the ComparisonPlayLayer
 * on the play screen's node, which asks the question later; otherwise it has the play screen ask
 * at once. Either way the card ends by destroying its own node.
 */
#include "screens/modes/ComparisonPlayTitleLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "screens/common/PlayScreenBase.h"
#include "screens/modes/ComparisonPlayLayer.h"

COMPONENT_CLASS(ComparisonPlayTitleLayer, b) { b.Base("PlayTitleLayer"); }

ComparisonPlayLayer* ComparisonPlayTitleLayer::Comparison() const {
    engine::Node* play = PlayScreenNode();
    return play ? play->GetComponent<ComparisonPlayLayer>() : nullptr;
}

void ComparisonPlayTitleLayer::Start() {
    PlayTitleLayer::Start();
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? game->Flow().CurrentStage() : nullptr;
    ComparisonPlayLayer* comparison = Comparison();
    if (comparison && stage && !stage->Illust.empty()) comparison->SetBtnBeforeShown(false);
}

void ComparisonPlayTitleLayer::Close() {
    // When BeginClose refuses, nothing below runs and the card's node stays.
    if (!BeginClose()) return;
    engine::Node* playNode = PlayScreenNode();
    PlayScreenBase* play = playNode ? playNode->GetComponent<PlayScreenBase>() : nullptr;
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? game->Flow().CurrentStage() : nullptr;
    if (!play) {
        engine::Log::Warning("ComparisonPlayTitleLayer: no play screen at Layers/PlayLayer beside " +
                             GetNode()->Path());
    } else if (stage && !stage->Illust.empty() && Comparison()) {
        play->SetHeader(false);
        SetStageImage(stage->Illust);
    } else {
        // Also taken when the play screen has no ComparisonPlayLayer beside it: without this
        // fallback the question would not be asked.
        play->ShowQuestion();
    }
    GetNode()->Destroy();
}

void ComparisonPlayTitleLayer::SetStageImage(const std::string& img) {
    if (ComparisonPlayLayer* comparison = Comparison()) comparison->StartBefore(img);
}
