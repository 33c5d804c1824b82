#include "engine/audio/Audio.h"

namespace engine {

// The page's sound goes through the browser's audio, which prints nothing of its own.
void Audio::QuietenDriverMessages() {}

// The browser's audio is started from the page's own thread.
bool Audio::CanOpenOffThread() { return false; }

} // namespace engine
