#include "screens/common/SetClearBg.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(SetClearBg, b) {
    b.Field("_bg", &SetClearBg::_bg).Field("_setBg1", &SetClearBg::_setBg1).Field("_setBg2", &SetClearBg::_setBg2);
}

void SetClearBg::OnEnable() {
    const GameManager* game = GameManager::Find(*this);
    const auto& stages = RemoteDataManager::GetData(GetWorld());
    if (!game || game->SelectStageNumber < 0 || game->SelectStageNumber >= static_cast<int>(stages.size())) return;
    const auto sections = static_cast<int>(stages[game->SelectStageNumber].Section.size());
    engine::Node* target = _bg.Get() ? _bg.Get() : GetNode();
    if (auto* image = target->GetComponent<engine::Image>())
        image->picture = game->CurrentSection + 1 < sections ? _setBg1 : _setBg2;
}
