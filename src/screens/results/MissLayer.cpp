/*
 * Registers the layer's layout fields and adds one to the game's miss count when a result is
 * recorded.
 */
#include "screens/results/MissLayer.h"

#include "core/GameManager.h"
#include "screens/common/ResultLayerFields.h"

COMPONENT_CLASS(MissLayer, b) {
    RegisterResultLayerFields(b);
    b.Field("_nextNextLayer", &MissLayer::_nextNextLayer);
}

void MissLayer::OnResultRecorded(GameManager& game) { game.StageMissCount += 1; }
