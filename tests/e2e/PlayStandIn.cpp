#include "e2e/PlayStandIn.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(PlayStandIn, b) {
    b.Base("LayerBase");
    b.Field("_isMojiire", &PlayStandIn::_isMojiire);
}

namespace {

double Now() { return engine::Engine::Current() ? engine::Engine::Current()->GetClock().Time() : 0; }

} // namespace

void PlayStandIn::OnPreInitialize() { preInitializedAt.push_back(Now()); }

void PlayStandIn::OnInitialize() {
    GameManager* game = GameManager::Find();
    if (!game) return;
    entries.push_back({game->IsRetry, game->IsNext, game->SelectStageNumber, game->CurrentSection, Now()});
    game->IsRetry = false;
    game->IsNext = false;
    UIManager::Find()->SetCallbackBtnBack([] { LayerManager::Find()->ChangeLayer("StageSelectLayer", true); });
}

void PlayStandIn::Judge(bool correct) {
    Invoke(correct ? "ShowClearLayer" : "ShowMissLayer", 1.2f,
           [correct] { LayerManager::Find()->SetLayer(correct ? "ClearLayer" : "MissLayer"); });
}
