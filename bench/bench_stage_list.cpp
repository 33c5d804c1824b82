// One frame of the stage list (update and the software-rendered draw) with 1,000 stages against the same frame
// with 10 stages, at rest and while the list scrolls at the same speed. Only the rows in view are made and
// active, so the goal is a ratio within 1.2; the update pass alone is reported beside it, and so is the cost
// of showing the list (the first showing, and a later one). The two lists are booted one after the other in
// the same run (a run holds one game at a time) and measured the same way: the median of batches of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/scene/Node.h"
#include "engine/script/Harness.h"
#include "engine/widgets/ScrollView.h"
#include "ui/LayerManager.h"

namespace {

constexpr int BATCHES = 15;
constexpr int FRAMES_PER_BATCH = 20;
constexpr double GOAL_RATIO = 1.2;

/// A content document of `stages` copies of the bundled first stage, each with a picture of its own name.
std::string WriteContent(const std::filesystem::path& dir, int stages) {
    std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/standard.json", std::ios::binary);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json first = doc["data"][0];
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < stages; ++i) {
        nlohmann::json stage = first;
        stage["stageId"] = i + 1;
        stage["stageName"] = "事件ファイル " + std::to_string(i + 1);
        stage["illust"] = "stage" + std::to_string(i % 6 + 1) + ".png";
        list.push_back(stage);
    }
    doc["data"] = list;
    const std::filesystem::path file = dir / ("content_" + std::to_string(stages) + ".json");
    std::ofstream(file) << doc.dump();
    return "file://" + file.string();
}

/// The standard edition with `stages` stages, headless, showing its stage list.
struct StageList {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    engine::ScrollView* scroll = nullptr;
    double firstShow = 0;
    double againShow = 0;

    explicit StageList(int stages) {
        dir = std::filesystem::temp_directory_path() / ("mystery-bench-stage-list-" + std::to_string(stages));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::RunOptions options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.content = WriteContent(dir, stages);
        app = std::make_unique<GameApp>(options);
        int exitCode = 0;
        if (!app->Boot(exitCode)) {
            app.reset();
            return;
        }
        // A large document is parsed on a worker in real time while the virtual clock runs as fast as the
        // frames do: keep the frames to real time until it is in, so that the loader's polls see it arrive.
        engine::Engine& world = app->GetEngine();
        for (int i = 0; i < 3000 && !RemoteDataManager::IsDone(&world); ++i) {
            world.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!app->GetHarness().UntilLayer("TopLayer", 10)) {
            app.reset();
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        LayerManager::Find(&app->GetEngine())->SetLayer("StageSelectLayer");
        firstShow = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        app->GetHarness().Wait(1);
        const auto t1 = std::chrono::steady_clock::now();
        LayerManager::Find(&app->GetEngine())->SetLayer("StageSelectLayer");
        againShow = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        app->GetHarness().Wait(0.2);
        engine::Node* view = app->Canvas()->Find("Layers/StageSelectLayer/ScrollView");
        scroll = view ? view->GetComponent<engine::ScrollView>() : nullptr;
    }
    ~StageList() {
        app.reset();
        std::filesystem::remove_all(dir);
    }

    [[nodiscard]] bool Ready() const { return app && scroll; }

    /// Seconds of one frame: the update (RunFrame) and, when draw is set, the offscreen draw.
    struct Timing {
        double frame = 0;
        double update = 0;
    };
    Timing Frame(bool draw, int scrollStep) {
        if (scrollStep >= 0) {
            // 40 units a frame down the first screenful and back to the top, at the same speed in both lists.
            scroll->GetNode()->Find("Viewport/Content")->Rect().anchoredPosition.y =
                40.0f * static_cast<float>(scrollStep % 10);
        }
        const auto start = std::chrono::steady_clock::now();
        app->GetEngine().RunFrame();
        const auto updated = std::chrono::steady_clock::now();
        if (draw) benchmark::DoNotOptimize(app->GetWindow().RenderToSurface());
        const auto end = std::chrono::steady_clock::now();
        return {std::chrono::duration<double>(end - start).count(),
                std::chrono::duration<double>(updated - start).count()};
    }

    /// Median over batches of the mean frame.
    Timing Measure(bool scrolling) {
        // Warm: the text and texture caches filled, the frames drawn once.
        for (int f = 0; f < FRAMES_PER_BATCH; ++f)
            Frame(true, scrolling ? f : -1);
        std::vector<double> frames, updates;
        int step = 0;
        for (int b = 0; b < BATCHES; ++b) {
            Timing sum;
            for (int f = 0; f < FRAMES_PER_BATCH; ++f) {
                const Timing t = Frame(true, scrolling ? step++ : -1);
                sum.frame += t.frame;
                sum.update += t.update;
            }
            frames.push_back(sum.frame / FRAMES_PER_BATCH);
            updates.push_back(sum.update / FRAMES_PER_BATCH);
        }
        const auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return {median(frames), median(updates)};
    }
};

void BM_StageListFrameScaling(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEcho(false);
    StageList::Timing smallRest, smallScroll;
    {
        StageList small(10);
        if (!small.Ready()) {
            state.SkipWithError("the 10-stage list did not come up");
            return;
        }
        smallRest = small.Measure(false);
        state.counters["small_first_show_ms"] = small.firstShow * 1e3;
        state.counters["small_show_ms"] = small.againShow * 1e3;
        smallScroll = small.Measure(true);
    }
    StageList large(1000);
    if (!large.Ready()) {
        state.SkipWithError("the 1,000-stage list did not come up");
        return;
    }
    const StageList::Timing largeRest = large.Measure(false);
    state.counters["large_first_show_ms"] = large.firstShow * 1e3;
    state.counters["large_show_ms"] = large.againShow * 1e3;
    const StageList::Timing largeScroll = large.Measure(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(large.Frame(true, -1));

    state.counters["frame_ratio"] = largeRest.frame / smallRest.frame;
    state.counters["scroll_frame_ratio"] = largeScroll.frame / smallScroll.frame;
    state.counters["update_ratio"] = largeRest.update / smallRest.update;
    state.counters["scroll_update_ratio"] = largeScroll.update / smallScroll.update;
    state.counters["small_frame_us"] = smallRest.frame * 1e6;
    state.counters["large_frame_us"] = largeRest.frame * 1e6;
    state.counters["small_update_us"] = smallRest.update * 1e6;
    state.counters["large_update_us"] = largeRest.update * 1e6;
    state.counters["within_goal"] =
        largeRest.frame <= GOAL_RATIO * smallRest.frame && largeScroll.frame <= GOAL_RATIO * smallScroll.frame ? 1 : 0;
}

} // namespace

BENCHMARK(BM_StageListFrameScaling)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);
