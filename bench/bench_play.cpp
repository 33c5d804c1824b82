// The first frame of the play screen, entered from the top screen with an illustration of 750 x 800 pixels
// that no screen has shown before (decoded, and its grey version for the title made, when the screen is prepared
// 0.1 s ahead as "はじめる" does; then uploaded and drawn by the software renderer), against the frame budget: the 16.7
// ms of a 60 Hz frame and the 35 ms a screen change may take. A steady frame of the same screen is reported beside it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/GameApp.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/script/Harness.h"
#include "ui/LayerManager.h"

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;
constexpr double SCREEN_CHANGE_BUDGET_SECONDS = 0.035;
constexpr int PICTURES = 24;
constexpr int WIDTH = 750;
constexpr int HEIGHT = 800;

/// A picture with the detail of a painted scene (gradients and noise), so that it compresses and decodes
/// like one rather than like a flat colour.
bool WritePicture(const std::filesystem::path& file, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(0, 24);
    for (int y = 0; y < HEIGHT; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < WIDTH; ++x) {
            row[x * 4 + 0] = static_cast<Uint8>((x * 200 / WIDTH + noise(random) + seed * 7) % 256);
            row[x * 4 + 1] = static_cast<Uint8>((y * 180 / HEIGHT + noise(random)) % 256);
            row[x * 4 + 2] = static_cast<Uint8>(((x + y) % 97) + noise(random) + 60);
            row[x * 4 + 3] = 255;
        }
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

struct PlayBench {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mystery-bench-play";
    std::unique_ptr<GameApp> app;

    bool Start() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::SetEcho(false);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "overlay/illust/stage");
        for (int i = 0; i < PICTURES; ++i) {
            if (!WritePicture(root / "overlay/illust/stage" / ("bench_" + std::to_string(i) + ".png"),
                              static_cast<unsigned>(i)))
                return false;
        }
        engine::RunOptions options;
        options.headless = true;
        options.dataDir = (root / "data").string();
        options.assets = (root / "overlay").string();
        app = std::make_unique<GameApp>(options);
        int exitCode = 0;
        if (!app->Boot(exitCode) || !app->GetHarness().UntilLayer("TopLayer", 10)) return false;
        app->GetHarness().Wait(1);
        // The top screen's start has already run once, so the story does not come between.
        GameManager::Find(&app->GetEngine())->IsFirstOpen = false;
        return true;
    }

    ~PlayBench() {
        app.reset();
        std::filesystem::remove_all(root);
    }

    /// The top screen again, untimed, with the next new picture set for the first section.
    void Prepare(int picture) {
        LayerManager::Find(&app->GetEngine())->SetLayer("TopLayer");
        app->GetEngine().RunFrame();
        GameManager& game = *GameManager::Find(&app->GetEngine());
        game.Flow().Select(0, 0);
        RemoteDataManager::Content(app->GetEngine()).remoteData->Data[0].Section[0].Illust =
            "bench_" + std::to_string(picture) + ".png";
        // As "はじめる" does, 0.1 s before the switch.
        LayerManager::Find(&app->GetEngine())->PreInitialize("PlayLayer");
        app->GetEngine().RunFrame();
    }

    /// What "はじめる" leads to: the play screen shown, its first frame run and drawn.
    void FirstFrame() {
        LayerManager::Find(&app->GetEngine())->SetLayer("PlayLayer");
        app->GetEngine().RunFrame();
        benchmark::DoNotOptimize(app->GetWindow().RenderToSurface());
    }
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_PlayScreenFirstFrameWithANewPicture(benchmark::State& state) {
    PlayBench bench;
    if (!bench.Start()) {
        state.SkipWithError("the standard edition did not reach its top screen");
        return;
    }
    int picture = 0;
    double first = 0;
    double steady = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Prepare(picture++ % PICTURES);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.FirstFrame();
        first += Seconds(start);
        state.PauseTiming();
        const auto later = std::chrono::steady_clock::now();
        bench.app->GetEngine().RunFrame();
        benchmark::DoNotOptimize(bench.app->GetWindow().RenderToSurface());
        steady += Seconds(later);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n * 1e3;
    state.counters["steady_frame_ms"] = steady / n * 1e3;
    state.counters["first_over_frame_budget"] = first / n / FRAME_BUDGET_SECONDS;
    state.counters["first_over_screen_change_budget"] = first / n / SCREEN_CHANGE_BUDGET_SECONDS;
    state.counters["within_screen_change_budget"] = first / n <= SCREEN_CHANGE_BUDGET_SECONDS ? 1 : 0;
}

} // namespace

// Each iteration needs a picture not decoded before.
BENCHMARK(BM_PlayScreenFirstFrameWithANewPicture)->Iterations(PICTURES)->Unit(benchmark::kMillisecond)->UseRealTime();
