/*
 * Picks the background picture for the section being played when the node is enabled; without a
 * game manager or a current stage, the picture set before stays.
 */
#include "screens/common/SetClearBg.h"

#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(SetClearBg, b) {
    b.Field("_bg", &SetClearBg::_bg).Field("_setBg1", &SetClearBg::_setBg1).Field("_setBg2", &SetClearBg::_setBg2);
}

void SetClearBg::OnEnable() {
    const GameManager* game = GameManager::Find(*this);
    if (!game || !game->Flow().CurrentStage()) return;
    engine::Node* target = _bg.Get() ? _bg.Get() : GetNode();
    if (auto* image = target->GetComponent<engine::Image>())
        image->picture = game->Flow().IsLastSection() ? _setBg2 : _setBg1;
}
