/*
 * Registers the marker component with no fields or methods to bind.
 */
#include "dialogs/HintCheckDialog.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(HintCheckDialog, b) {}
