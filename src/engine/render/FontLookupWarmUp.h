#pragma once

#include <thread>

namespace engine {

/// Starts fontconfig's one-time set-up (reading its configuration and its font caches: several ms) on a thread
/// of its own, so that the first text drawn, on the first frame, finds it done. Join the thread before exit;
/// a lookup that comes first meanwhile is still answered (fontconfig sets itself up once, whoever asks).
[[nodiscard]] std::thread WarmUpFontLookup();

} // namespace engine
