// Reading the content document of a 1,000-stage game (10 sections each, every key present): our strict
// parse-and-map into records against a plain DOM parse of the same bytes with the JSON library; and the game
// launched with documents of 1,000 and 10,000 stages.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentDocument.h"
#include "Goals.h"
#include "bench_game.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"

namespace {

void Content_ParseAndMap(benchmark::State& state) {
    const std::string& text = benchcontent::Document();
    for (auto _ : state) {
        JsonReadError error;
        benchmark::DoNotOptimize(JsonMapping<RemoteData>::Parse(text, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Content_ParseAndMap)->Unit(benchmark::kMillisecond);

void Content_DomParse(benchmark::State& state) {
    const std::string& text = benchcontent::Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Content_DomParse)->Unit(benchmark::kMillisecond);

/// Both in one loop, so the ratio comes from the same run: ours / plain DOM parse.
void Content_Ratio(benchmark::State& state) {
    const std::string& text = benchcontent::Document();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        JsonReadError error;
        benchmark::DoNotOptimize(JsonMapping<RemoteData>::Parse(text, error));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        const auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_over_dom"] = ours / reference;
}
BENCHMARK(Content_Ratio)->Unit(benchmark::kMillisecond);

/// The game launched with a document of `stages` stages (one section each, so that 10,000 stay inside the
/// content document's size limit), until the game has the content and a second after: milliseconds from boot
/// to the content in, and the worst frame.
struct Launch {
    bool ok = false;
    double contentInMs = 0;
    double worstFrameMs = 0;
};

Launch LaunchWith(const std::filesystem::path& file, bool secondLaunch) {
    engine::RunOptions options;
    options.content = "file://" + file.string();
    bench::GameRun run("content", options, secondLaunch);
    run.keepDataAfter = !secondLaunch;
    Launch launch;
    if (!run.Boot()) return launch;
    run.Mark();
    // The document is read and parsed on workers in real time while the virtual clock races ahead: wait in
    // real time.
    // The content is in once the game has taken it (records made or merged, sections numbered), not when the
    // parse is handed over.
    engine::Engine& world = run.app->GetEngine();
    const auto contentIn = [&world] {
        const GameManager* game = GameManager::Find(&world);
        return game && game->LoadDone;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!contentIn() && std::chrono::steady_clock::now() < deadline)
        world.RunFrame();
    if (!contentIn()) return launch;
    launch.contentInMs = bench::Ms(run.bootStart, std::chrono::steady_clock::now());
    (void)run.H().UntilLayer("TopLayer", 10);
    run.Wait(1);
    launch.worstFrameMs = run.Worst();
    launch.ok = true;
    return launch;
}

/// From launch to the content in, beyond a launch with a document of one stage, against a plain DOM parse of
/// the same bytes (at most 1.5x); the worst frame of a first and of a second launch (saved records of every
/// stage to merge) against 16.7 ms.
void Content_AtLaunch(benchmark::State& state) {
    const int stages = static_cast<int>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-content-docs";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (std::to_string(stages) + ".json");
    const std::filesystem::path tiny = dir / "1.json";
    const std::string text = benchcontent::MakeDocument(stages, 1);
    std::ofstream(file) << text;
    std::ofstream(tiny) << benchcontent::MakeDocument(1, 1);
    double beyond = 0, parse = 0, worstFirst = 0, worstSecond = 0;
    for (auto _ : state) {
        const Launch small = LaunchWith(tiny, false);
        const Launch first = LaunchWith(file, false);
        const Launch second = LaunchWith(file, true);
        if (!small.ok || !first.ok || !second.ok) {
            state.SkipWithError("the document did not load");
            return;
        }
        beyond += first.contentInMs - small.contentInMs;
        worstFirst = std::max(worstFirst, first.worstFrameMs);
        worstSecond = std::max(worstSecond, second.worstFrameMs);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        parse += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::filesystem::remove_all(dir);
    const auto n = static_cast<double>(state.iterations());
    state.counters["plain_parse_ms"] = parse / n;
    state.counters["content_in_beyond_one_stage_ms"] = beyond / n;
    bench::Goal(state, "content_in_over_parse", beyond / parse, 1.5);
    bench::Goal(state, "first_launch_worst_frame_ms", worstFirst, 1000.0 / 60);
    bench::Goal(state, "second_launch_worst_frame_ms", worstSecond, 1000.0 / 60);
}
BENCHMARK(Content_AtLaunch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
