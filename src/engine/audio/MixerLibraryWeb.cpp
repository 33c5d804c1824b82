#include "engine/audio/MixerLibrary.h"

namespace engine {

// The browser build links SDL2_mixer in.
const MixerLibrary& MixerLibrary::Get() {
    static const MixerLibrary mixer = [] {
        MixerLibrary linked;
#define MYSTERY_MIXER_ADDRESS(name) linked.name = &Mix_##name;
        MYSTERY_MIXER_FUNCTIONS(MYSTERY_MIXER_ADDRESS)
#undef MYSTERY_MIXER_ADDRESS
        return linked;
    }();
    return mixer;
}

} // namespace engine
