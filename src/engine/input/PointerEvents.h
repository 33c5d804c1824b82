#pragma once

// The pointer events and their handler interfaces are the scene's: the widgets handle them below the input room.
#include "engine/scene/PointerEvents.h"
