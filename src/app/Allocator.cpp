#include "app/Allocator.h"

#include <malloc.h>

// A fixed mmap threshold gives each large block its own mapping, returned to the system when freed, instead of
// letting glibc raise the threshold after the first free and keep them in heaps it cannot shrink past a live
// block; two arenas are enough for the game thread and the picture decoder.
void TuneAllocator() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
}
