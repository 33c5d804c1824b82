#include "engine/assets/ImageLibrary.h"

#include <SDL_image.h>

namespace engine {

namespace {
// Started once whichever thread asks first, so two never start the decoder at once.
void Start() {
    static const int started = IMG_Init(IMG_INIT_PNG);
    (void)started;
}
} // namespace

// The browser build links SDL2_image in.
SDL_Surface* DecodeImage(SDL_RWops* source) {
    Start();
    return IMG_Load_RW(source, 1);
}

bool WritePng(SDL_Surface* surface, SDL_RWops* destination, bool closeDestination) {
    Start();
    return IMG_SavePNG_RW(surface, destination, closeDestination ? 1 : 0) == 0;
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
    Start();
    return IMG_SavePNG(surface, file.string().c_str()) == 0;
}

} // namespace engine
