// Memory and frames over the whole play loop of the standard edition.
//   Memory_Loop  the real program playing tests/fixtures/scripts/result_ads.txt (every screen of two cases
//                with a miss, a retry, clears, a trap on a clear and on a miss, an interstitial, the review
//                request), and in a second run the network notice offline, each a child process: its peak
//                resident memory against 52 MB, and the worst frame of every screen it showed (its own
//                --frame-stats) against 16.7 ms; the label names the slowest frame and what it spent its time on.
//   Memory_Laps  a case missed and retried again and again in this process (the game's allocator settings):
//                resident memory after the last laps against 1.02x that after the first, each the median of five
//                laps' figures (what the picture worker has decoded ahead when a lap ends moves one figure by a
//                picture's megabytes either way). MYSTERY_BENCH_LAPS
//                sets the laps (100); each lap passes through the miss, retry and play screens, with the trap
//                every third result and the interstitial every fourth retry screen (without rectangle ads; why is told
//                below).
// Headless by default; MYSTERY_BENCH_WINDOW=1 with a display plays in a window (SDL_RENDER_DRIVER picks its
// renderer), in real time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Goals.h"
#include "Spawn.h"
#include "app/Allocator.h"
#include "bench_game.h"

namespace {

constexpr double PEAK_GOAL_MB = 52;
constexpr double FRAME_GOAL_MS = 1000.0 / 60;
constexpr double LAPS_GOAL = 1.02;

struct LoopRun {
    bool ok = false;
    double peakMb = 0;
    nlohmann::json screens;
    nlohmann::json slowest; // the run's slowest frame, with its screen, place and work
};

/// "NextLayer frame 64, 17.3 ms: read 4.8, scale 1.7, ...": the slowest frame as the label shows it.
std::string Describe(const nlohmann::json& frame) {
    if (!frame.is_object()) return {};
    char head[160];
    std::snprintf(head, sizeof head, "slowest: %s frame %d, %.1f ms:", frame.value("screen", "?").c_str(),
                  frame.value("screen_frame", -1), frame.value("ms", 0.0));
    std::string out = head;
    for (const auto& [key, value] : frame.items()) {
        if (key == "ms" || key.size() < 4 || key.substr(key.size() - 3) != "_ms" || !value.is_number()) continue;
        if (value.get<double>() < 0.05) continue;
        char part[64];
        std::snprintf(part, sizeof part, " %s %.1f", key.substr(0, key.size() - 3).c_str(), value.get<double>());
        out += part;
    }
    return out;
}

LoopRun PlayScript(const std::filesystem::path& dir, const std::string& script, bool offline) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--script",
                                  script,       "--frame-stats",         (dir / "frames.json").string()};
    if (offline) args.emplace_back("--offline");
    if (!bench::Windowed()) args.emplace_back("--headless");
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (!bench::Windowed()) env.emplace_back("SDL_VIDEODRIVER=dummy");
    const bench::ChildRun child = bench::Spawn(MYSTERY_GAME_BINARY, args, env);
    LoopRun run;
    run.ok = child.ok;
    run.peakMb = child.peakMb;
    std::ifstream in(dir / "frames.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_object() && report["screens"].is_object()) run.screens = report["screens"];
    if (report.is_object() && report["worst_frames"].is_array() && !report["worst_frames"].empty())
        run.slowest = report["worst_frames"][0];
    return run;
}

void Memory_Loop(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-loop";
    const std::filesystem::path notice = std::filesystem::temp_directory_path() / "mystery-bench-notice.txt";
    std::ofstream(notice) << "until dialog NetworkDialog 10\nwait 1\n";
    double peak = 0, worst = 0;
    std::map<std::string, double> screenWorst;
    nlohmann::json slowest;
    for (auto _ : state) {
        for (const bool offline : {false, true}) {
            const LoopRun run = PlayScript(
                dir, offline ? notice.string() : std::string(MYSTERY_FIXTURES) + "/scripts/result_ads.txt", offline);
            if (!run.ok || run.screens.empty()) {
                state.SkipWithError(offline ? "the offline run failed" : "the play loop's script failed");
                return;
            }
            peak = std::max(peak, run.peakMb);
            if (run.slowest.is_object() &&
                (!slowest.is_object() || run.slowest.value("ms", 0.0) > slowest.value("ms", 0.0)))
                slowest = run.slowest;
            for (const auto& [screen, figures] : run.screens.items()) {
                const double ms = figures.value("worst_ms", 0.0);
                screenWorst[screen] = std::max(screenWorst[screen], ms);
                worst = std::max(worst, ms);
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(notice);
    for (const auto& [screen, ms] : screenWorst)
        state.counters[screen + "_worst_ms"] = ms;
    state.SetLabel(Describe(slowest));
    bench::Goal(state, "peak_mb", peak, PEAK_GOAL_MB);
    bench::Goal(state, "worst_frame_ms", worst, FRAME_GOAL_MS);
}
BENCHMARK(Memory_Loop)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Runs the game until `done` holds, for at most `seconds` (of real time in a window); false when it never did.
bool Until(bench::GameRun& run, const std::function<bool()>& done, double seconds) {
    constexpr double STEP = 0.05;
    for (int steps = static_cast<int>(seconds / STEP); steps > 0; --steps) {
        if (done()) return true;
        (void)run.H().Wait(STEP);
    }
    return done();
}

/// One miss and retry, from the play screen with its question closed back to it; an empty string or what
/// went wrong.
std::string Lap(bench::GameRun& run) {
    engine::Harness& h = run.H();
    if (engine::StepResult r = h.TapIllust({700, 100}); !r) return "miss: " + r.message;
    if (engine::StepResult r = h.UntilLayer("MissLayer", 3); !r) return "miss screen: " + r.message;
    if (engine::StepResult r = h.Wait(0.5); !r || !(r = h.Tap("btn_next"))) return "miss screen: " + r.message;
    // Every third result a trap comes up over the miss screen before it goes on.
    const bool retry = Until(
        run,
        [&] {
            if (h.ExpectLayer("RetryLayer")) return true;
            if (h.ExpectVisible("MissLayer/Trap")) (void)(h.Tap("Trap/btn_close") && h.Tap("btn_next"));
            return false;
        },
        4);
    if (!retry || !h.Wait(0.7)) return "retry screen";
    // Every fourth retry screen brings an interstitial over it: closed, then the retry button is tapped.
    const bool retried = Until(
        run,
        [&] {
            if (h.ExpectVisible("SdkOverlay/Interstitial")) {
                (void)(h.Tap("SdkOverlay/Interstitial/btn_close") && h.Wait(0.5));
                return false;
            }
            return static_cast<bool>(h.Tap("btn_retry"));
        },
        4);
    if (!retried || !h.UntilLayer("PlayLayer", 2)) return "retry";
    // The review request comes up once over a retried case, before or after its question.
    bool closed = false;
    const bool settled = Until(
        run,
        [&] {
            if (h.ExpectDialog("ReviewDialog")) {
                (void)(h.Wait(0.6) && h.KeyBack() && h.Wait(0.6));
            } else if (h.ExpectDialog("QuestionDialog")) {
                closed = h.Wait(0.6) && h.Tap("btn_close") && h.Wait(0.6);
            } else if (closed) {
                return true;
            }
            return false;
        },
        12);
    if (!settled) return "question";
    run.Mark();
    return {};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Memory_Laps(benchmark::State& state) {
    TuneAllocator();
    const char* lapsSetting = std::getenv("MYSTERY_BENCH_LAPS");
    const int laps = lapsSetting ? std::max(2, std::atoi(lapsSetting)) : 100;
    double first = 0, last = 0;
    for (auto _ : state) {
        bench::GameRun run("laps");
        if (!run.Boot()) {
            state.SkipWithError("the standard edition did not boot");
            return;
        }
        engine::Harness& h = run.H();
        // No rectangle ads in the laps: the fourth retry screen's rectangle covers its retry button (a fault of
        // the placement, not of memory), and a lap could not go on.
        (void)(h.SdkOption("rectangle.fill", "0") && h.SdkOption("adg.fill", "0"));
        if (!h.UntilLayer("TopLayer", 10) || !h.Wait(0.5) || !h.Tap("btn_start") || !h.Wait(0.3) ||
            !h.Tap("OpeningLayer") || !h.UntilLayer("PlayLayer", 2) || !h.UntilDialog("QuestionDialog", 6) ||
            !h.Wait(0.6) || !h.Tap("btn_close") || !h.Wait(0.6)) {
            state.SkipWithError("the first case did not come up");
            return;
        }
        std::vector<double> resident;
        for (int lap = 1; lap <= laps; ++lap) {
            if (const std::string failed = Lap(run); !failed.empty()) {
                state.SkipWithError(("lap " + std::to_string(lap) + ": " + failed).c_str());
                return;
            }
            resident.push_back(bench::ResidentMb());
        }
        const std::size_t kept = std::min<std::size_t>(5, resident.size() / 2);
        first = Median({resident.begin(), resident.begin() + static_cast<std::ptrdiff_t>(kept)});
        last = Median({resident.end() - static_cast<std::ptrdiff_t>(kept), resident.end()});
    }
    state.counters["laps"] = laps;
    state.counters["first_laps_mb"] = first;
    state.counters["last_laps_mb"] = last;
    bench::Goal(state, "growth", last / first, LAPS_GOAL);
}
BENCHMARK(Memory_Laps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
