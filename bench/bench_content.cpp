// Reading the content document of a 1,000-stage game (10 sections each, every key present): our strict
// parse-and-map into records against a plain DOM parse of the same bytes with the JSON library.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentDocument.h"
#include "bench_game.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"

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

/// The game loading a document of 10,000 stages (one section each, so that it stays inside the content
/// document's size limit) at launch: the worst frame until the content is in, against a
/// plain DOM parse of the same bytes and against the 35 ms frame budget. A frame must never wait for the parse.
void Content_LargeDocumentAtLaunch(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mystery-bench-10000.json";
    const std::string text = benchcontent::MakeDocument(10000, 1);
    std::ofstream(file) << text;
    double worst = 0, parse = 0;
    for (auto _ : state) {
        engine::RunOptions options;
        options.content = "file://" + file.string();
        bench::GameRun run("content", options);
        if (!run.Boot()) {
            state.SkipWithError("the standard edition did not boot");
            return;
        }
        run.Mark();
        // The parse runs on a worker in real time while the virtual clock races ahead: wait in real time.
        engine::Engine& world = run.app->GetEngine();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!RemoteDataManager::IsDone(&world) && std::chrono::steady_clock::now() < deadline)
            world.RunFrame();
        const bool loaded = RemoteDataManager::IsDone(&world);
        if (!loaded) {
            state.SkipWithError("the document did not load");
            return;
        }
        worst = std::max(worst, run.Worst());
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        parse += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::filesystem::remove(file);
    const auto n = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worst;
    state.counters["plain_parse_ms"] = parse / n;
    state.counters["worst_frame_over_parse"] = worst / (parse / n);
    state.counters["worst_frame_over_budget"] = worst / 35;
}
BENCHMARK(Content_LargeDocumentAtLaunch)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
