/*
 * Registers the time-leap title screen with the shared title screen fields.
 */
#include "screens/timeleap/TL_TopLayer.h"

#include "screens/front/TopLayerFields.h"

COMPONENT_CLASS(TL_TopLayer, b) { RegisterTopLayerFields(b); }
