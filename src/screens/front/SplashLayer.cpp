/*
 * Polls the game manager's LoadDone in Update and, once it is set, schedules a single delayed
 * switch to the layer named in the layout.
 */
#include "screens/front/SplashLayer.h"

#include "core/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/LayerManager.h"

COMPONENT_CLASS(SplashLayer, b) {
    b.Base("LayerBase");
    b.Field("_sendLayerName", &SplashLayer::_sendLayerName).Method("ChangeTopLayer", &SplashLayer::ChangeTopLayer);
}

void SplashLayer::Update() {
    if (_isloaded) return;
    const GameManager* game = GameManager::Find(*this);
    if (!game || !game->LoadDone) return;
    // Set at scheduling, not at the switch: otherwise each frame of the delay would schedule
    // another one.
    _isloaded = true;
    Invoke("ChangeTopLayer", SEND_DELAY_SECONDS, [this] { ChangeTopLayer(); });
}

void SplashLayer::ChangeTopLayer() {
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->ChangeLayer(_sendLayerName, true);
}
