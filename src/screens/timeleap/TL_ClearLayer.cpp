/*
 * Registers the time-leap clear screen on top of the "ClearLayer" registration.
 */
#include "screens/timeleap/TL_ClearLayer.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TL_ClearLayer, b) { b.Base("ClearLayer"); }
