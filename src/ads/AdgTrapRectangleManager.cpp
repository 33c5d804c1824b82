#include "ads/AdgTrapRectangleManager.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(AdgTrapRectangleManager, b) {
    b.Method("SetupADG", &AdgTrapRectangleManager::SetupADG);
    b.Method("LoadADGRectangle", &AdgTrapRectangleManager::LoadADGRectangle);
    b.Method("ADGReceiveAd", &AdgTrapRectangleManager::ADGReceiveAd);
    b.Method("ADGFailedToReceiveAd", &AdgTrapRectangleManager::ADGFailedToReceiveAd);
    b.Method("ADGExceedErrorLimit", &AdgTrapRectangleManager::ADGExceedErrorLimit);
    b.Method("ADGNeedConnection", &AdgTrapRectangleManager::ADGNeedConnection);
}

AdgTrapRectangleManager::AdgTrapRectangleManager() : _slot({"ADG Trap", NODE_NAME, "CENTER", true}) {}

void AdgTrapRectangleManager::SetupADG() { _slot.SetupADG(*this, false); }
