#include "engine/audio/Audio.h"

namespace engine {

// The page's sound goes through the browser's audio, which prints nothing of its own.
void Audio::QuietenDriverMessages() {}

} // namespace engine
