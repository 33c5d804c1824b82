// Reading the content document of a 1,000-stage game (10 sections each, every key present): our strict
// parse-and-map into records against a plain DOM parse of the same bytes with the JSON library.

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentDocument.h"
#include "content/RemoteData.h"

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

} // namespace

BENCHMARK_MAIN();
