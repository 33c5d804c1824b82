/*
 * Registers the component under its class name and gives its slot the trap profile, with test mode
 * fixed off.
 */
#include "ads/AdgTrapRectangleManager.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(AdgTrapRectangleManager, b) { AdgTrapRectangleManager::BindSlotMethods(b); }

AdgTrapRectangleManager::AdgTrapRectangleManager() : AdgSlotManager({"ADG Trap", NODE_NAME, "CENTER", true}) {}

void AdgTrapRectangleManager::SetupADG() { _slot.SetupADG(*this, false); }
