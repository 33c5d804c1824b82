// A full-screen picture on its way to the screen, each step against the way SDL alone takes it, side by side
// in one run (interleaved, so that a loaded machine weighs on both alike):
//   raster read   the bundled top screen's raster (750 x 1334) read into RGBA: LoadBmp against SDL_LoadBMP and
//                 a conversion to RGBA
//   upload        that picture into a texture of a BGRA window's software renderer: TextureCache against a
//                 converted copy of the surface made into a texture by SDL

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/BmpFile.h"
#include "engine/render/TextureCache.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const std::filesystem::path& TopRaster() {
    static const std::filesystem::path file = engine::Assets::BundledRasterRoot() / "image/top/top_bg.svg.bmp";
    return file;
}

void Upload_RasterRead(benchmark::State& state) {
    double fast = 0, sdl = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        Surface ours(engine::LoadBmp(TopRaster()));
        fast += Ms(t0);
        t0 = Clock::now();
        Surface read(SDL_LoadBMP(TopRaster().c_str()));
        Surface converted(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        sdl += Ms(t0);
        if (!ours || !converted) {
            state.SkipWithError("the top screen's raster could not be read (build the bundled rasters)");
            return;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_bmp_ms"] = fast / n;
    state.counters["sdl_ms"] = sdl / n;
    state.counters["load_bmp_over_sdl"] = fast / sdl;
}
BENCHMARK(Upload_RasterRead)->Unit(benchmark::kMillisecond)->Iterations(20);

void Upload_Texture(benchmark::State& state) {
    Surface pixels(engine::LoadBmp(TopRaster()));
    Surface window(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = window ? SDL_CreateSoftwareRenderer(window.get()) : nullptr;
    if (!pixels || !renderer) {
        state.SkipWithError("no picture or no software renderer");
        return;
    }
    double cache = 0, sdl = 0;
    {
        engine::TextureCache textures(renderer, SDL_PIXELFORMAT_ARGB8888);
        for (auto _ : state) {
            // A picture never uploaded before, holding the same pixels, its facts found (as on the worker).
            auto picture = std::make_shared<const engine::Picture>(
                engine::Picture::SurfacePtr(SDL_DuplicateSurface(pixels.get())));
            (void)picture->Opaque();
            Clock::time_point t0 = Clock::now();
            benchmark::DoNotOptimize(textures.Get(picture));
            cache += Ms(t0);
            textures.Clear();
            t0 = Clock::now();
            Surface converted(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted.get());
            sdl += Ms(t0);
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyRenderer(renderer);
    const auto n = static_cast<double>(state.iterations());
    state.counters["cache_ms"] = cache / n;
    state.counters["sdl_ms"] = sdl / n;
    state.counters["cache_over_sdl"] = cache / sdl;
}
BENCHMARK(Upload_Texture)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
