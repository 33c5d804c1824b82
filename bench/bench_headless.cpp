// One headless frame of the running standard edition (the top screen shown, no rendering), as a share of
// the 16.7 ms frame budget; the frame must stay under 1 % of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/script/Harness.h"

namespace {

// Boots the game headless on an empty data directory, brings it to its top screen, then times a
// block of engine frames and reports their mean against a 60 Hz frame. Boot and settling stay
// outside the timed part.
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

// Returns null if the boot fails or the top screen does not come up; otherwise the caller owns the
// running game.
std::unique_ptr<GameApp> BootToTopScreen(const std::filesystem::path& dataDir) {
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    auto app = std::make_unique<GameApp>(options);
    int exitCode = 0;
    if (!app->Boot(exitCode)) return nullptr;
    if (!app->GetHarness().UntilLayer("TopLayer", 10)) return nullptr;
    app->GetHarness().Wait(1); // header slide and fades settled
    return app;
}

void BM_HeadlessFrameOnTheTopScreen(benchmark::State& state) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEcho(false);
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "mystery-bench-headless";
    std::filesystem::remove_all(dataDir);
    std::unique_ptr<GameApp> app = BootToTopScreen(dataDir);
    if (!app) {
        state.SkipWithError("the standard edition did not reach its top screen");
        return;
    }
    engine::Engine& engine = app->GetEngine();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine.RunFrame();
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    // A mean of 0.0001 s gives 0.6 %, and within_1pct is 1 because the limit is about 0.000167 s.
    state.counters["budget_share_pct"] = 100.0 * perFrame / FRAME_BUDGET_SECONDS;
    state.counters["within_1pct"] = perFrame < 0.01 * FRAME_BUDGET_SECONDS ? 1 : 0;
    // Destroys the game before its data directory is deleted; left to scope exit, it would go
    // after.
    app.reset();
    std::filesystem::remove_all(dataDir);
}

} // namespace

BENCHMARK(BM_HeadlessFrameOnTheTopScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();
