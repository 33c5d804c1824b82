// Reading the content document of a 1,000-stage game (10 sections each, every key present): our strict
// parse-and-map into records against a plain DOM parse of the same bytes with the JSON library.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bench_game.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"

namespace {

constexpr int STAGES = 1000;
constexpr int SECTIONS = 10;

nlohmann::json GeneratedSection(int stage, int section) {
    const std::string id = std::to_string(stage) + "_" + std::to_string(section);
    nlohmann::json s = {
        {"sectionId", section},
        {"sectionName", "第" + std::to_string(section) + "問"},
        {"illust", "s" + id + ".png"},
        {"question", "雨の夜、資産家が書斎で亡くなっていた。扉には内側から鍵がかかっていたが、だれかが出入りした跡があ"
                     "る。それはどこ？"},
        {"question_image", "q" + id + ".png"},
        {"hint", "外は一晩中、雨が降っていた。床をよく見てみよう。"},
        {"answer", "窓の下のカーペットに、まだ乾いていない泥の足跡が残っている。犯人は雨の中を窓から出入りし、密室に見"
                   "せかけたのだ。"},
        {"answer_image", "a" + id + ".png"},
        {"bad", ""},
        {"bad_image", ""},
        {"answer_x", 150 + section},
        {"answer_y", 700 - section},
        {"answer_w", 180},
        {"answer_h", 140},
        {"result_text", ""},
        {"result_image", ""},
        {"correct_id", 1 + section % 4},
        {"correct", section % 3 == 0 ? "くろだ" : ""},
        {"correct_img_num", 1 + section % 2},
        {"item_zoom", 0},
        {"evidence", ""},
        {"section5_data", 0},
    };
    for (int w = 1; w <= 14; ++w)
        s["w" + std::to_string(w)] = w <= 10 ? "く" : "";
    for (int i = 1; i <= 5; ++i)
        s["item_img" + std::to_string(i)] = i <= 2 ? "item" + std::to_string(i) + ".png" : "";
    return s;
}

std::string MakeDocument(int stageCount) {
    {
        nlohmann::json stages = nlohmann::json::array();
        for (int stage = 1; stage <= stageCount; ++stage) {
            nlohmann::json sections = nlohmann::json::array();
            for (int section = 1; section <= SECTIONS; ++section)
                sections.push_back(GeneratedSection(stage, section));
            stages.push_back({{"stageId", stage},
                              {"stageName", "事件ファイル" + std::to_string(stage)},
                              {"illust", "stage" + std::to_string(stage) + ".png"},
                              {"illust2", ""},
                              {"section", std::move(sections)}});
        }
        const nlohmann::json status = {{"isReview", 0},    {"share_link", "https://mystery-studio.example/store"},
                                       {"trap_on", 1},     {"trap_count", 3},
                                       {"trap_time", 1.5}, {"admob_ratio", 40}};
        const nlohmann::json document = {
            {"data", stages}, {"status", status}, {"status_android", status}, {"trap", nlohmann::json::array()}};
        std::string dumped = document.dump(2);
        JsonReadError error;
        const auto parsed = JsonMapping<RemoteData>::Parse(dumped, error);
        if (!parsed || parsed->Data.size() != static_cast<std::size_t>(stageCount) ||
            parsed->Data.back().Section.size() != SECTIONS) {
            throw std::logic_error("generated document does not read: " + error.Text());
        }
        return dumped;
    }
}

const std::string& Document() {
    static const std::string text = MakeDocument(STAGES);
    return text;
}

void Content_ParseAndMap(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        JsonReadError error;
        benchmark::DoNotOptimize(JsonMapping<RemoteData>::Parse(text, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Content_ParseAndMap)->Unit(benchmark::kMillisecond);

void Content_DomParse(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Content_DomParse)->Unit(benchmark::kMillisecond);

/// Both in one loop, so the ratio comes from the same run: ours / plain DOM parse.
void Content_Ratio(benchmark::State& state) {
    const std::string& text = Document();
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

/// The game loading a document of 10,000 stages at launch: the worst frame until the content is in, against a
/// plain DOM parse of the same bytes and against the 35 ms frame budget. A frame must never wait for the parse.
void Content_LargeDocumentAtLaunch(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mystery-bench-10000.json";
    const std::string text = MakeDocument(10000);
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
        const bool loaded =
            run.app->GetEngine().RunUntil([&run] { return RemoteDataManager::IsDone(&run.app->GetEngine()); }, 30);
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
