#pragma once

// The platform services of a world are declared in the scene room, where components reach them.
#include "engine/scene/Services.h"
