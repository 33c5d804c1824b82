/*
 * Registers the component under its class name and gives its slot the profile without trap moves;
 * set-up passes on the layout's test mode.
 */
#include "ads/AdgRectangleManager.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(AdgRectangleManager, b) {
    b.Field("isEnableTest", &AdgRectangleManager::isEnableTest);
    AdgRectangleManager::BindSlotMethods(b);
}

AdgRectangleManager::AdgRectangleManager() : AdgSlotManager({"ADG", NODE_NAME, "BOTTOM", false}) {}

void AdgRectangleManager::SetupADG() { _slot.SetupADG(*this, isEnableTest); }
