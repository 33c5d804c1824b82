// Build step: rasterises one SVG of the bundled art with the same decoder the game uses at run time and
// writes it as an uncompressed 32-bit BMP, or as a PNG when OUT ends in .png (a tenth of the bytes, for a build
// whose files are downloaded); the game reads either in a fraction of the time the SVG takes.
//   rasterize_svg IN.svg OUT.bmp|OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.svg OUT.bmp|OUT.png\n", argv[0]);
        return 2;
    }
    SDL_Surface* decoded = IMG_Load(argv[1]);
    if (!decoded) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        std::fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::error_code ec;
    const std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside and renamed, so that an interrupted build never leaves half a picture.
    const std::filesystem::path part = out.string() + ".part";
    const bool png = out.extension() == ".png";
    const bool saved = (png ? IMG_SavePNG(rgba, part.c_str()) : SDL_SaveBMP(rgba, part.c_str())) == 0;
    SDL_FreeSurface(rgba);
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", part.c_str(), SDL_GetError());
        return 1;
    }
    std::filesystem::rename(part, out, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
