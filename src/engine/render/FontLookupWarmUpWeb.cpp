#include "engine/render/FontLookupWarmUp.h"

namespace engine {

// The bundled fonts need no lookup to set up, so there is nothing to start ahead (an empty thread is never joined).
std::thread WarmUpFontLookup() { return {}; }

} // namespace engine
