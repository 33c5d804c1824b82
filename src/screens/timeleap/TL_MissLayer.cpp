/*
 * Registers the time-leap miss screen, binding the layout's "_isNextLayer" to MissLayer's
 * _nextNextLayer.
 */
#include "screens/timeleap/TL_MissLayer.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TL_MissLayer, b) {
    b.Base("MissLayer");
    b.Field("_isNextLayer", static_cast<bool TL_MissLayer::*>(&MissLayer::_nextNextLayer));
}
