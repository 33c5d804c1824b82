// One frame of the engine's core (component updates, routines, scheduled calls, tweens) for a scene of 1,000
// nodes with 200 running tweens, against the same frame for ten times the scene (10,000 nodes, 2,000 tweens).
// The ratio should stay near 10 (the frame grows no faster than the work; a bare walk over the same nodes,
// reported beside it, shows what the memory hierarchy adds at that size), and the small frame should take well
// under 2 % of a 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60;
constexpr int LEAVES_PER_GROUP = 19;
constexpr int ROUTINE_EVERY = 50; // one node in 50 runs a routine, another one in 50 re-arms a scheduled call

// Stands for a screen's per-frame work; some also keep a scheduled call or a routine going.
class Ticker : public engine::Component {
public:
    engine::Engine* engine = nullptr;
    bool schedules = false;
    long ticks = 0;

    void Update() override {
        ++ticks;
        if (schedules && !engine->GetScheduler().IsInvoking(*this, "Tick")) {
            engine->GetScheduler().Invoke(*this, "Tick", 0.1f, [this] { ++ticks; });
        }
    }
};

engine::Routine Blink(Ticker& t) {
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        ++t.ticks;
        co_await engine::NextFrame();
    }
}

// Marks the end of the update pass: it is the last component in tree order.
class LastInTree : public engine::Component {
public:
    std::chrono::steady_clock::time_point* at = nullptr;
    void Update() override { *at = std::chrono::steady_clock::now(); }
};

/// A scene of `nodes` nodes (a canvas, groups of 20) with `tweens` endless tweens, warmed up. Hooks note when
/// the update pass starts and ends and when the frame reaches its render stage.
struct Scene {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::chrono::steady_clock::time_point updateStart;
    std::chrono::steady_clock::time_point updateEnd;
    std::chrono::steady_clock::time_point renderStart;

    Scene(int nodes, int tweens) {
        engine::Node* canvas = engine->Scene().CreateChild("Canvas");
        int made = 1;
        int tweened = 0;
        for (int g = 0; made < nodes; ++g) {
            engine::Node* group = canvas->CreateChild("Group" + std::to_string(g));
            ++made;
            for (int i = 0; i < LEAVES_PER_GROUP && made < nodes; ++i, ++made) {
                engine::Node* leaf = group->CreateChild("Leaf" + std::to_string(i));
                auto* ticker = leaf->AddComponent<Ticker>();
                ticker->engine = engine.get();
                ticker->schedules = made % ROUTINE_EVERY == 1;
                if (made % ROUTINE_EVERY == 2) engine->GetRoutines().Start(*ticker, "Blink", Blink(*ticker));
                if (tweened < tweens) {
                    // Made while this engine is the newest one, so the factories reach it.
                    if (tweened % 2 == 0) {
                        engine::ScaleTo(leaf, 1.2f, 1).SetLoops(-1, engine::LoopType::Yoyo);
                    } else {
                        engine::MoveTo(leaf, {30, 0}, 0.7f).SetLoops(-1, engine::LoopType::Restart);
                    }
                    ++tweened;
                }
            }
        }
        engine->Scene().CreateChild("Last")->AddComponent<LastInTree>()->at = &updateEnd;
        engine->SetServicesStage([this] { updateStart = std::chrono::steady_clock::now(); });
        engine->SetRenderStage([this] { renderStart = std::chrono::steady_clock::now(); });
        engine->RunFor(1);
    }
};

void BM_Frame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        scene.engine->RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reference: visiting every node and component of the tree and doing nothing. Its ratio is what the
// memory hierarchy alone costs at ten times the scene.
long BareWalk(const engine::Node& node) {
    long seen = static_cast<long>(node.Components().size());
    for (const auto& child : node.Children()) {
        if (child->ActiveInHierarchy()) seen += BareWalk(*child);
    }
    return seen;
}

/// Both scenes in one run, so the ratios come from the same machine state: large / small for the whole frame,
/// for the update pass, for the rest of the core (routines, scheduled calls, tweens, end of frame, destruction)
/// and for the bare walk; and the small frame as a share of the 60 Hz budget. Each scene runs a batch of frames
/// of its own in turn: one frame of each in alternation would have the large scene push the small one out of
/// the caches before every small frame, and so understate the ratio.
void BM_FrameScaling(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Scene small(1000, 200);
    Scene large(10000, 2000);
    constexpr int BATCH = 20;
    struct Totals {
        double frame = 0;
        double update = 0;
        double rest = 0;
        double walk = 0;
    } s, l;
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    const auto run = [&](Scene& scene, Totals& totals) {
        scene.engine->RunFrame(); // warms the caches for this scene; not counted
        for (int i = 0; i < BATCH; ++i) {
            const auto start = std::chrono::steady_clock::now();
            scene.engine->RunFrame();
            totals.frame += seconds(start, std::chrono::steady_clock::now());
            totals.update += seconds(scene.updateStart, scene.updateEnd);
            totals.rest += seconds(scene.updateEnd, scene.renderStart);
        }
        benchmark::DoNotOptimize(BareWalk(scene.engine->Scene()));
        for (int i = 0; i < BATCH; ++i) {
            const auto walkStart = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(BareWalk(scene.engine->Scene()));
            totals.walk += seconds(walkStart, std::chrono::steady_clock::now());
        }
    };
    for (auto _ : state) {
        run(small, s);
        run(large, l);
    }
    const auto n = static_cast<double>(state.iterations()) * BATCH;
    state.counters["frame_ratio"] = l.frame / s.frame;
    state.counters["update_ratio"] = l.update / s.update;
    state.counters["rest_ratio"] = l.rest / s.rest;
    state.counters["bare_walk_ratio"] = l.walk / s.walk;
    state.counters["work_ratio"] = 10;
    state.counters["small_us"] = s.frame / n * 1e6;
    state.counters["small_budget_pct"] = s.frame / n / FRAME_BUDGET_SECONDS * 100;
}

} // namespace

BENCHMARK(BM_Frame)->Args({1000, 200})->Args({10000, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameScaling)->Unit(benchmark::kMicrosecond);
