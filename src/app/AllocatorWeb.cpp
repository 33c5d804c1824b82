#include "app/Allocator.h"

// The browser build's allocator keeps one linear memory that never shrinks: it has no thresholds or arenas to tune.
void TuneAllocator() {}
