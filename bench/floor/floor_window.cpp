// The floor a start is measured against: the least a program that shows the game's first picture can do. It
// opens the same window the game does (or, with --headless, the same offscreen frame), draws one 750 x 1000
// picture and a line of Japanese text in the game's font, presents once and writes the milliseconds from its
// process's start to that present to the file named by --start-ms.
//   floor_window PICTURE.bmp FONT_FILE --start-ms FILE [--headless]

#include <SDL.h>
#include <SDL_ttf.h>

#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// The same clock as the game's frame statistics: the kernel's start time of this process on the boot clock.
double ProcessMs() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i != 22) continue;
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        const double start = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
        return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - start) * 1000;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--start-ms") != 0) {
        std::fprintf(stderr, "usage: floor_window PICTURE.bmp FONT_FILE --start-ms FILE [--headless]\n");
        return 2;
    }
    const bool headless = argc > 5 && std::strcmp(argv[5], "--headless") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
    } else {
        SDL_Rect usable{0, 0, 750, 1334};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 750, 1334};
        const int height = static_cast<int>(std::lround(usable.h * 0.9));
        const int width = static_cast<int>(std::lround(height * 750.0 / 1334.0));
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (renderer) SDL_RenderSetLogicalSize(renderer, 750, 1334);
    }
    SDL_Surface* picture = SDL_LoadBMP(argv[1]);
    TTF_Font* font = TTF_OpenFont(argv[2], 34);
    if (!renderer || !picture || !font) return 1;
    SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "雨の夜の書斎に残された足跡", SDL_Color{255, 255, 255, 255});
    SDL_Texture* lineTexture = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    if (!pictureTexture || !lineTexture) return 1;
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 167, 750, 1000};
    SDL_RenderCopy(renderer, pictureTexture, nullptr, &at);
    const SDL_Rect text{40, 80, line->w, line->h};
    SDL_RenderCopy(renderer, lineTexture, nullptr, &text);
    SDL_RenderPresent(renderer);
    const double ms = ProcessMs();
    std::ofstream(argv[4]) << ms << "\n";
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
