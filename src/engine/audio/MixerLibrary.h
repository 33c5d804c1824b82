#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The functions of SDL2_mixer the game plays through.
#define MYSTERY_MIXER_FUNCTIONS(X)                                                                                     \
    X(Init)                                                                                                            \
    X(Quit)                                                                                                            \
    X(OpenAudio)                                                                                                       \
    X(CloseAudio)                                                                                                      \
    X(AllocateChannels)                                                                                                \
    X(LoadWAV)                                                                                                         \
    X(LoadMUS)                                                                                                         \
    X(FreeChunk)                                                                                                       \
    X(FreeMusic)                                                                                                       \
    X(PlayChannel)                                                                                                     \
    X(PlayMusic)                                                                                                       \
    X(Playing)                                                                                                         \
    X(PlayingMusic)                                                                                                    \
    X(HaltChannel)                                                                                                     \
    X(HaltMusic)                                                                                                       \
    X(Pause)                                                                                                           \
    X(Resume)                                                                                                          \
    X(PauseMusic)                                                                                                      \
    X(ResumeMusic)                                                                                                     \
    X(Volume)                                                                                                          \
    X(VolumeMusic)

/// SDL2_mixer's functions. Natively the library is mapped when audio is first opened, not when the program
/// starts: Debian's mixer links every codec it knows (some 68 libraries with their own), which a start that
/// shows a first frame before any sound has no use for.
struct MixerLibrary {
#define MYSTERY_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    MYSTERY_MIXER_FUNCTIONS(MYSTERY_MIXER_MEMBER)
#undef MYSTERY_MIXER_MEMBER
    std::string error; // why the library cannot be used; empty when it can

    /// The library, loaded once whichever thread asks first.
    static const MixerLibrary& Get();
};

} // namespace engine
