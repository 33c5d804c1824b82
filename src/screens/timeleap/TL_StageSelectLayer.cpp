/*
 * Registers the time-leap stage list and sets each row's "Button" image by the stage's status.
 */
#include "screens/timeleap/TL_StageSelectLayer.h"

#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(TL_StageSelectLayer, b) { b.Base("StageSelectLayer"); }

void TL_StageSelectLayer::OnRowRefreshed(engine::Node& row, StageStatus status, const GameManager& game) {
    auto* button = row.FindComponentOrNull<engine::Image>("Button");
    if (!button) return;
    // Any status other than Open or Lock leaves the image as it was.
    if (status == StageStatus::Open) button->SetEnabled(true);
    if (status == StageStatus::Lock) button->SetEnabled(game.isDebugMode);
}
