// The build's rasters of the bundled art as BMP (the native build) against PNG (MYSTERY_RASTER_FORMAT=png, the
// web build), side by side in one run. The build's own rasters, whichever format it was configured with, are
// written once in both formats into a scratch folder; then, interleaved so that a loaded machine weighs on both
// alike, an asset loader over each:
//   first screens   the splash, top and common pictures read to pixels by a fresh loader (what start waits on)
//   package         the bytes of every raster (in a browser the data package is held in memory whole)
// Goals: PNG packs into at most a quarter of the BMP bytes (what the web build is for), and the format this build
// was configured with reads the first screens no slower than the other (BMP, natively: a disk holds the bytes
// for nothing, and the start waits on the decode).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "Goals.h"
#include "engine/assets/Assets.h"

#ifndef MYSTERY_RASTER_EXTENSION
#define MYSTERY_RASTER_EXTENSION ".bmp"
#endif

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Scratch {
    fs::path root;
    fs::path bmp, png;
    std::uintmax_t bmpBytes = 0, pngBytes = 0;
    int pictures = 0;
    std::string error;

    Scratch() {
        std::error_code ec;
        root = fs::temp_directory_path(ec) / ("mystery_bench_raster_" + std::to_string(::getpid()));
        bmp = root / "bmp";
        png = root / "png";
        const fs::path from = engine::Assets::BundledRasterRoot();
        for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".bmp" && ext != ".png")) continue;
            fs::path relative = fs::relative(it->path(), from).replace_extension(); // "image/top/top_bg.svg"
            if (fs::exists(bmp / (relative.string() + ".bmp"))) continue;           // both formats in the build tree
            SDL_Surface* pixels = IMG_Load(it->path().c_str());
            if (!pixels) {
                error = it->path().string() + ": " + IMG_GetError();
                return;
            }
            const fs::path toBmp = bmp / (relative.string() + ".bmp"), toPng = png / (relative.string() + ".png");
            fs::create_directories(toBmp.parent_path(), ec);
            fs::create_directories(toPng.parent_path(), ec);
            const bool written = SDL_SaveBMP(pixels, toBmp.c_str()) == 0 && IMG_SavePNG(pixels, toPng.c_str()) == 0;
            SDL_FreeSurface(pixels);
            if (!written) {
                error = "could not write " + toBmp.string() + ": " + SDL_GetError();
                return;
            }
            bmpBytes += fs::file_size(toBmp, ec);
            pngBytes += fs::file_size(toPng, ec);
            ++pictures;
        }
        if (pictures == 0) error = "no rasters in " + from.string() + " (build the bundled rasters)";
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Scratch& Rasters() {
    static Scratch scratch;
    return scratch;
}

// The asset paths of the pictures the first screens show.
std::vector<std::string> FirstScreenPictures() {
    std::vector<std::string> paths;
    const fs::path assets = engine::Assets::BundledRoot();
    std::error_code ec;
    for (const char* folder : {"image/splash", "image/top", "image/common"}) {
        for (fs::recursive_directory_iterator it(assets / folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".svg") continue;
            paths.push_back(fs::relative(it->path(), assets).replace_extension().string());
        }
    }
    return paths;
}

// Reads every picture to pixels through a fresh loader over `rasters`; false when one stays empty.
bool ReadAll(const fs::path& rasters, const std::vector<std::string>& paths, double& ms) {
    engine::Assets assets(engine::Assets::BundledRoot(), {}, rasters);
    const Clock::time_point t0 = Clock::now();
    std::vector<std::shared_ptr<const engine::Picture>> held;
    for (const std::string& path : paths) {
        held.push_back(assets.LoadPicture(path));
        if (!held.back()->Surface()) return false;
    }
    ms += Ms(t0);
    return true;
}

void Raster_BmpAgainstPng(benchmark::State& state) {
    Scratch& rasters = Rasters();
    if (!rasters.error.empty()) {
        state.SkipWithError(rasters.error.c_str());
        return;
    }
    const std::vector<std::string> paths = FirstScreenPictures();
    double bmpMs = 0, pngMs = 0;
    for (auto _ : state) {
        if (!ReadAll(rasters.bmp, paths, bmpMs) || !ReadAll(rasters.png, paths, pngMs)) {
            state.SkipWithError("a first screen's picture could not be read from the scratch rasters");
            return;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["pictures"] = rasters.pictures;
    state.counters["first_screens"] = static_cast<double>(paths.size());
    state.counters["bmp_first_ms"] = bmpMs / n;
    state.counters["png_first_ms"] = pngMs / n;
    state.counters["png_over_bmp_first"] = pngMs / bmpMs;
    state.counters["bmp_MB"] = static_cast<double>(rasters.bmpBytes) / (1 << 20);
    state.counters["png_MB"] = static_cast<double>(rasters.pngBytes) / (1 << 20);
    bench::Goal(state, "png_over_bmp_bytes", static_cast<double>(rasters.pngBytes) / rasters.bmpBytes, 0.25);
    state.counters["png_added_start_ms"] = (pngMs - bmpMs) / n;
    const bool png = std::string_view(MYSTERY_RASTER_EXTENSION) == ".png";
    bench::Goal(state, "built_format_first_over_other", png ? pngMs / bmpMs : bmpMs / pngMs, 1);
}
BENCHMARK(Raster_BmpAgainstPng)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
