/*
 * Takes the play screen's place without any play: each showing is recorded on initialization, and
 * a result follows only once a test calls Judge.
 */
#include "e2e/PlayStandIn.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(PlayStandIn, b) { b.Base("LayerBase"); }

double PlayStandIn::Now() const { return GetWorld() ? GetWorld()->GetClock().Time() : 0; }

void PlayStandIn::OnPreInitialize() { preInitializedAt.push_back(Now()); }

void PlayStandIn::OnInitialize() {
    GameManager* game = GameManager::Find(*this);
    if (!game) return;
    entries.push_back(
        {game->Flow().IsRetry(), game->Flow().IsNext(), game->Flow().Stage(), game->Flow().Section(), Now()});
    // Cleared only after the entry above has read the flags, or every record would say plain.
    game->Flow().SetEntry(PlayFlow::Entry::Plain);
    game->Flow().BeginResult();
    UIManager::Find(*this)->SetCallbackBtnBack(
        [this] { LayerManager::Find(*this)->ChangeLayer("StageSelectLayer", true); });
}

void PlayStandIn::Judge(bool correct) {
    // Judged at 10.0 s of game time, the result screen is set at about 11.2 s, so the test has to
    // run frames past that.
    Invoke(correct ? "ShowClearLayer" : "ShowMissLayer", 1.2f,
           [this, correct] { LayerManager::Find(*this)->SetLayer(correct ? "ClearLayer" : "MissLayer"); });
}
