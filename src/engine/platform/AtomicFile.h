#pragma once

// The atomic file writes moved down to the engine's base room, where the assets and the layouts reach them too.
#include "engine/base/AtomicFile.h"
