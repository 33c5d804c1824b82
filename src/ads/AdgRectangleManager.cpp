#include "ads/AdgRectangleManager.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(AdgRectangleManager, b) {
    b.Field("isEnableTest", &AdgRectangleManager::isEnableTest);
    b.Method("SetupADG", &AdgRectangleManager::SetupADG);
    b.Method("LoadADGRectangle", &AdgRectangleManager::LoadADGRectangle);
    b.Method("ADGReceiveAd", &AdgRectangleManager::ADGReceiveAd);
    b.Method("ADGFailedToReceiveAd", &AdgRectangleManager::ADGFailedToReceiveAd);
    b.Method("ADGExceedErrorLimit", &AdgRectangleManager::ADGExceedErrorLimit);
    b.Method("ADGNeedConnection", &AdgRectangleManager::ADGNeedConnection);
}

AdgRectangleManager::AdgRectangleManager() : _slot({"ADG", NODE_NAME, "BOTTOM", false}) {}

void AdgRectangleManager::SetupADG() { _slot.SetupADG(*this, isEnableTest); }
