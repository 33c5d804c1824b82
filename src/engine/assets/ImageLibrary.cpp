/*
 * Decodes pictures and writes PNGs through SDL2_image functions bound at run time. The stream
 * calls fetch one shared table from Api and pass it to Unavailable, which turns a failed binding
 * into an SDL error before any of the table's pointers is called.
 */
#include "engine/assets/ImageLibrary.h"

#include "engine/base/SharedLibrary.h"

#include <SDL_image.h>

#include <string>

namespace engine {
namespace {

struct ImageApi {
    int (*init)(int) = nullptr;
    SDL_Surface* (*load)(SDL_RWops*, int) = nullptr;
    int (*savePng)(SDL_Surface*, SDL_RWops*, int) = nullptr;
    std::string error;
};

const ImageApi& Api() {
    // Mapped once whichever thread asks first (the picture worker or the game thread); the decoder is started
    // there too, so two threads never start it at once.
    static const ImageApi api = [] {
        ImageApi loaded;
        SharedLibrary lib("libSDL2_image-2.0.so.0", "the picture library (SDL2_image)");
        lib.Bind(loaded.init, "IMG_Init");
        lib.Bind(loaded.load, "IMG_Load_RW");
        lib.Bind(loaded.savePng, "IMG_SavePNG_RW");
        loaded.error = lib.Error();
        // Started only when the library reported no error; otherwise init may still be null.
        if (loaded.error.empty()) loaded.init(IMG_INIT_PNG);
        return loaded;
    }();
    return api;
}

bool Unavailable(const ImageApi& api, SDL_RWops* stream, bool close) {
    if (api.error.empty()) return false;
    if (close && stream) SDL_RWclose(stream);
    // Set after the close above, so that nothing the close reports can replace the reason the
    // caller will read.
    SDL_SetError("%s", api.error.c_str());
    return true;
}

} // namespace

SDL_Surface* DecodeImage(SDL_RWops* source) {
    const ImageApi& api = Api();
    if (Unavailable(api, source, true)) return nullptr;
    return api.load(source, 1);
}

bool WritePng(SDL_Surface* surface, SDL_RWops* destination, bool closeDestination) {
    const ImageApi& api = Api();
    if (Unavailable(api, destination, closeDestination)) return false;
    return api.savePng(surface, destination, closeDestination ? 1 : 0) == 0;
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
    // A failed open leaves SDL's own error in place. Otherwise the stream is closed by the call
    // below, whether or not the library could be used.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    return out != nullptr && WritePng(surface, out, true);
}

} // namespace engine
