#pragma once

/// Sets the process's allocator up for a game whose pictures, textures and frames are megabytes each and come
/// and go with the screens. Called once at the start of the program, before any thread is started.
void TuneAllocator();
