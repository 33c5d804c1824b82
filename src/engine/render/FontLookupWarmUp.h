#pragma once

#include <thread>

namespace engine {

/// When a default font is not at its usual place, starts fontconfig's one-time set-up (loading it, reading its
/// configuration and its font caches: several ms) on a thread of its own, so that the first text drawn, on the
/// first frame, finds it done; else an empty thread. Join the thread before exit;
/// a lookup that comes first meanwhile is still answered (fontconfig sets itself up once, whoever asks).
[[nodiscard]] std::thread WarmUpFontLookup();

} // namespace engine
