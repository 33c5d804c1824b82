#include "screens/results/MissLayer.h"

#include "core/GameManager.h"
#include "screens/common/ResultLayerFields.h"
#include "screens/common/ServiceCalls.h"

COMPONENT_CLASS(MissLayer, b) {
    RegisterResultLayerFields(b);
    b.Field("_nextNextLayer", &MissLayer::_nextNextLayer)
        .Method("OnPointerBtnTrapClose", &MissLayer::OnPointerBtnTrapClose);
}

void MissLayer::OnResultShown(GameManager& game) { game.StageMissCount += 1; }

void MissLayer::ShowTrap() {
    OpenTrapPanel();
    _isTrap = false;
    ServiceCalls::HideBanner(*this);
}

void MissLayer::OnPointerBtnTrapClose() { CloseTrapPanel(); }
