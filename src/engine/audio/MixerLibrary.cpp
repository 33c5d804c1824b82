/*
 * Fills a table of function pointers from a shared library on the first call and hands out that
 * same table afterwards, with any load error beside it.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/base/SharedLibrary.h"

namespace engine {

const MixerLibrary& MixerLibrary::Get() {
    static const MixerLibrary mixer = [] {
        MixerLibrary loaded;
        SharedLibrary lib("libSDL2_mixer-2.0.so.0", "the sound library (SDL2_mixer)");
#define MYSTERY_MIXER_BIND(name) lib.Bind(loaded.name, "Mix_" #name);
        MYSTERY_MIXER_FUNCTIONS(MYSTERY_MIXER_BIND)
#undef MYSTERY_MIXER_BIND
        loaded.error = lib.Error();
        return loaded;
    }();
    return mixer;
}

} // namespace engine
