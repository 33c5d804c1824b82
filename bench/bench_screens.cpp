// The frame goals on the real screens of the standard edition (splash, top, profile, the typed opening, the
// network notice, the play loop's screens), each figure a ratio in one run:
//   start        process work from boot to the first drawn frame, in this process (the whole start from exec
//                is bench_start's)
//   change       the worst frame of a screen change on a fresh boot (nothing decoded yet), against 16.7 ms; the
//                play loop's changes (into a case, its question, a miss, a retry, a clear, the next case) on
//                one player's path
//   idle         the processor time a settled screen takes over a second of frames at 60 a second, against 0.5 %
//                of one core, headless (a window's is bench_start's)
//   composite    a drawn frame of each screen (its textures in, nothing flattened yet, drawn whole) against a
//                memcpy of the frame's bytes, against 10x; into the window when there is one
//   stage list   the first frame of a list of 1,000 stage rows against the same list of 100
//   glyphs       the first frame of 500 new CJK glyphs against 8 ms and against 50 new glyphs
//   typing       typing 200 characters one a frame against ten times typing 20
// Headless by default; MYSTERY_BENCH_WINDOW=1 with a display draws into a window (SDL_RENDER_DRIVER=software
// for the renderer a machine without a GPU gets).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Goals.h"
#include "bench_game.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

namespace {

using bench::Clock;
using bench::GameRun;
using bench::Ms;

constexpr double START_BUDGET_MS = 200;
constexpr double CHANGE_BUDGET_MS = 1000.0 / 60;
constexpr double IDLE_GOAL_SHARE = 0.005;
constexpr double GLYPH_BUDGET_MS = 8;

/// A screen reached from a fresh boot: the steps after boot that show it.
struct Screen {
    std::string name;
    bool offline = false;
    std::function<void(GameRun&)> reach;
    /// The layer still shown when its idle time has been measured; empty where a dialog is what is measured.
    std::string layer;
    /// How long it is left before its idle time is measured.
    double settleSeconds = 1;
};

void ToTop(GameRun& run) {
    (void)run.H().UntilLayer("TopLayer", 10);
    run.Wait(1);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        // The splash sends on two seconds after the content is in, which is at once with the bundled content:
        // its idle second must end before that.
        {"splash", false, [](GameRun& run) { run.Wait(0.1); }, "SplashLayer", 0.2},
        {"top", false, ToTop, "TopLayer"},
        {"profile", false,
         [](GameRun& run) {
             ToTop(run);
             (void)run.H().Tap("btn_profile");
             run.Wait(1);
         },
         "ProfileLayer"},
        {"opening", false,
         [](GameRun& run) {
             ToTop(run);
             (void)run.H().Tap("btn_start");
             run.Wait(1.5);
         }},
        {"network_dialog", true,
         [](GameRun& run) {
             (void)run.H().UntilDialog("NetworkDialog", 10);
             run.Wait(1);
         }},
    };
    return screens;
}

std::unique_ptr<GameRun> Booted(const std::string& tag, bool offline = false) {
    engine::RunOptions options;
    options.offline = offline;
    auto run = std::make_unique<GameRun>(tag, options);
    if (!run->Boot()) return nullptr;
    return run;
}

void Screens_Start(benchmark::State& state) {
    double start = 0, top = 0;
    for (auto _ : state) {
        auto run = Booted("start");
        if (!run) {
            state.SkipWithError("the standard edition did not boot");
            return;
        }
        start += run->firstFrameMs;
        run->Mark();
        (void)run->H().UntilLayer("TopLayer", 10);
        run->Wait(0.1);
        top += run->Worst();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = start / n;
    bench::Goal(state, "start_in_process_ms", start / n, START_BUDGET_MS);
    state.counters["splash_to_top_worst_ms"] = top / n;
}
BENCHMARK(Screens_Start)->Unit(benchmark::kMillisecond)->Iterations(5);

/// One step of a player's path, as a script writes it.
using Step = std::function<engine::StepResult(engine::Harness&)>;

Step Tap(const std::string& path) {
    return [path](engine::Harness& h) { return h.Tap(path); };
}
Step TapIllust(float x, float y) {
    return [x, y](engine::Harness& h) { return h.TapIllust({x, y}); };
}
Step UntilLayer(const std::string& name, double seconds) {
    return [name, seconds](engine::Harness& h) { return h.UntilLayer(name, seconds); };
}
Step UntilDialog(const std::string& name, double seconds) {
    return [name, seconds](engine::Harness& h) { return h.UntilDialog(name, seconds); };
}
Step Wait(double seconds) {
    return [seconds](engine::Harness& h) { return h.Wait(seconds); };
}

/// A screen change: the steps from the one that starts it until the new screen has settled. One that is only
/// on the way to the next is walked, not measured.
struct Change {
    std::string name;
    std::vector<Step> steps;
    bool measured = true;
};

/// Into a case after `tap`: the play screen, then its question dialog come up and settle.
Change IntoPlay(const std::string& name, Step tap) {
    return {name, {std::move(tap), UntilLayer("PlayLayer", 2), UntilDialog("QuestionDialog", 6), Wait(0.6)}};
}

/// Walks `path`, keeping each measured change's worst frame in `worst`; false, with the benchmark skipped
/// naming the change and its step, when a step fails (a screen that never came would time garbage).
bool Walk(benchmark::State& state, GameRun& run, const std::vector<Change>& path,
          std::map<std::string, double>& worst) {
    for (const Change& change : path) {
        run.Mark();
        for (const Step& step : change.steps) {
            if (engine::StepResult r = step(run.H()); !r) {
                state.SkipWithError((change.name + ": " + r.message).c_str());
                return false;
            }
        }
        if (change.measured) worst[change.name] = std::max(worst[change.name], run.Worst());
    }
    return true;
}

/// The worst frame of each screen change, on a fresh boot (nothing decoded yet) and on the path a player
/// takes: into the profile and back, the opening, then the first case missed, retried, cleared and on into
/// the second. Short of the third result, whose trap would cover the clear screen, and of the fourth next or
/// retry screen, which brings an interstitial. question_close is the worst of the three closes on the way.
void Screens_Change(benchmark::State& state) {
    const Change closeQuestion{"question_close", {Tap("btn_close"), Wait(0.6)}};
    const std::vector<Change> online = {
        {"splash_to_top", {UntilLayer("TopLayer", 10), Wait(1)}},
        {"top_to_profile", {Tap("btn_profile"), Wait(0.5)}},
        {"profile_to_top", {Tap("btn_back"), Wait(0.5)}, false},
        {"top_to_opening", {Tap("btn_start"), Wait(1)}},
        IntoPlay("opening_to_play", Tap("OpeningLayer")),
        closeQuestion,
        {"play_to_miss", {TapIllust(700, 100), UntilLayer("MissLayer", 3), Wait(0.5)}},
        {"miss_to_retry", {Tap("btn_next"), UntilLayer("RetryLayer", 2), Wait(0.7)}},
        IntoPlay("retry_to_play", Tap("btn_retry")),
        closeQuestion,
        {"play_to_clear", {TapIllust(150, 700), UntilLayer("ClearLayer", 3), Wait(0.5)}},
        {"clear_to_next", {Tap("btn_next"), UntilLayer("NextLayer", 2), Wait(0.5)}},
        IntoPlay("next_to_play", Tap("btn_next")),
        closeQuestion,
    };
    const std::vector<Change> offline = {
        {"offline_to_top", {UntilLayer("TopLayer", 10)}, false},
        {"dialog", {UntilDialog("NetworkDialog", 10), Wait(0.6)}},
    };
    std::map<std::string, double> worst;
    for (auto _ : state) {
        for (const bool isOffline : {false, true}) {
            auto run = Booted(isOffline ? "change-offline" : "change", isOffline);
            if (!run) {
                state.SkipWithError("the standard edition did not boot");
                return;
            }
            if (!Walk(state, *run, isOffline ? offline : online, worst)) return;
        }
    }
    double overall = 0;
    for (const auto& [name, ms] : worst) {
        state.counters[name + "_worst_ms"] = ms;
        overall = std::max(overall, ms);
    }
    bench::Goal(state, "worst_change_ms", overall, CHANGE_BUDGET_MS);
}
BENCHMARK(Screens_Change)->Unit(benchmark::kMillisecond)->Iterations(3);

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// A settled screen's processor time over 60 frames headless (a window's is bench_start's, from outside: here
/// the benchmark's own loop runs the frames without the game's waits).
void Screens_Idle(benchmark::State& state) {
    if (bench::Windowed()) {
        bench::NotHere(state, "a window's idle time is measured by bench_start");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        for (const Screen& screen : Screens()) {
            auto run = Booted("idle", screen.offline);
            screen.reach(*run);
            run->Wait(screen.settleSeconds);
            run->Mark();
            const double cpu0 = CpuSeconds();
            const Clock::time_point t0 = Clock::now();
            run->Wait(1);
            const double cpu = CpuSeconds() - cpu0;
            // A screen that left while it was measured was changing, not idle.
            if (!screen.layer.empty()) {
                if (engine::StepResult shown = run->H().ExpectLayer(screen.layer); !shown) {
                    state.SkipWithError((screen.name + ": " + shown.message).c_str());
                    return;
                }
            }
            const double span =
                bench::Windowed() ? Ms(t0, Clock::now()) / 1000 : static_cast<double>(run->frames.size()) / 60;
            const double share = span > 0 ? cpu / span : 0;
            state.counters[screen.name + "_idle_pct"] = share * 100;
            state.counters[screen.name + "_drawn_frames"] = static_cast<double>(run->drawn.size());
            worst = std::max(worst, share);
        }
    }
    bench::Goal(state, "worst_idle_share", worst, IDLE_GOAL_SHARE);
}
BENCHMARK(Screens_Idle)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A drawn frame of each screen, whole and unflattened with its textures in, against copying the frame's bytes.
void Screens_Composite(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        for (const Screen& screen : Screens()) {
            auto run = Booted("composite", screen.offline);
            screen.reach(*run);
            engine::Window& window = run->app->GetWindow();
            const bool windowed = window.IsOpen();
            engine::Renderer* renderer = windowed ? window.WindowRenderer() : window.OffscreenRenderer();
            const auto draw = [&] {
                if (windowed) {
                    window.Invalidate();
                    (void)window.Present();
                } else {
                    (void)window.RenderToSurface();
                }
            };
            draw();
            const SDL_Surface* target = windowed ? SDL_GetWindowSurface(window.SdlWindow()) : window.RenderToSurface();
            const std::size_t bytes = static_cast<std::size_t>(target->pitch) * static_cast<std::size_t>(target->h);
            std::vector<Uint8> copy(bytes);
            double drawMs = 0, memcpyMs = 0;
            int flattened = 0;
            for (int i = 0; i < 20; ++i) {
                // The flattened background and the last frame let go: the next is drawn draw by draw.
                renderer->ForgetFrame();
                const Clock::time_point t0 = Clock::now();
                draw();
                const Clock::time_point t1 = Clock::now();
                flattened += renderer->LastFrame().flattened;
                std::memcpy(copy.data(), target->pixels, bytes);
                benchmark::ClobberMemory();
                drawMs += Ms(t0, t1);
                memcpyMs += Ms(t1, Clock::now());
            }
            state.counters[screen.name + "_over_memcpy"] = drawMs / memcpyMs;
            state.counters[screen.name + "_frame_ms"] = drawMs / 20;
            state.counters[screen.name + "_flattened"] = flattened;
            worst = std::max(worst, drawMs / memcpyMs);
        }
    }
    bench::Goal(state, "worst_over_memcpy", worst, 10);
}
BENCHMARK(Screens_Composite)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A scrolling list of `rows` stage rows (thumbnail, name, line) over the top screen.
engine::Node* AddStageList(engine::Node& canvas, int rows) {
    engine::Node* list = canvas.Find("Layers")->CreateChild("StageList");
    list->SetSize({750, 1000});
    auto* scroll = list->AddComponent<engine::ScrollView>();
    list->AddComponent<engine::RectMask>();
    engine::Node* content = list->CreateChild("content");
    const float rowHeight = 140;
    content->Rect().anchorMin = content->Rect().anchorMax = {0.5f, 1};
    content->Rect().pivot = {0.5f, 1};
    content->SetSize({750, rowHeight * static_cast<float>(rows)});
    scroll->content = content->Ref();
    scroll->horizontal = false;
    for (int i = 0; i < rows; ++i) {
        engine::Node* row = content->CreateChild("row" + std::to_string(i));
        row->Rect().anchorMin = row->Rect().anchorMax = {0.5f, 1};
        row->Rect().pivot = {0.5f, 1};
        row->Rect().anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        row->SetSize({720, rowHeight - 10});
        row->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
        engine::Node* thumb = row->CreateChild("thumb");
        thumb->Rect().anchoredPosition = {-260, 0};
        thumb->SetSize({160, 120});
        const int stage = 1 + i % 6;
        const int section = 1 + (i / 6) % 3;
        thumb->AddComponent<engine::Image>()->picture.path =
            i % 2 == 0 ? "illust/stage/stage" + std::to_string(stage)
                       : "illust/stage/s" + std::to_string(stage) + "_" + std::to_string(section);
        engine::Node* title = row->CreateChild("title");
        title->Rect().anchoredPosition = {90, 25};
        title->SetSize({500, 50});
        auto* t = title->AddComponent<engine::Text>();
        t->text = "事件ファイル " + std::to_string(i + 1);
        t->fontSize = 34;
        engine::Node* line = row->CreateChild("line");
        line->Rect().anchoredPosition = {90, -30};
        line->SetSize({500, 50});
        auto* l = line->AddComponent<engine::Text>();
        l->text = "第" + std::to_string(i % 10 + 1) + "問 雨の夜の書斎に残された足跡";
        l->fontSize = 24;
    }
    return list;
}

void StageList_FirstFrame(benchmark::State& state) {
    std::map<int, double> first, grown;
    for (auto _ : state) {
        for (int rows : {100, 1000}) {
            auto run = Booted("list");
            ToTop(*run);
            const double before = bench::ResidentMb();
            AddStageList(*run->app->Canvas(), rows);
            run->Mark();
            run->app->GetEngine().RunFrame();
            first[rows] += run->Worst();
            grown[rows] += bench::ResidentMb() - before;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["rows100_first_ms"] = first[100] / n;
    state.counters["rows1000_over_rows100"] = first[1000] / first[100];
    bench::Goal(state, "rows1000_first_ms", first[1000] / n, CHANGE_BUDGET_MS);
    state.counters["rows1000_added_mb"] = grown[1000] / n;
}
BENCHMARK(StageList_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

/// `count` ideographs never drawn before in this process: a new block of the CJK range each call, at a new
/// font size once the range is used up.
std::string FreshIdeographs(int count, int& fontSize) {
    static char32_t next = 0x4E00;
    static int size = 30;
    if (next + static_cast<char32_t>(count) > 0x9FA0) {
        next = 0x4E00;
        ++size;
    }
    fontSize = size;
    std::string out;
    for (int i = 0; i < count; ++i) {
        const char32_t c = next++;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

/// The profile screen's "about" text, made large enough for a page of glyphs, and a way to draw a frame.
struct AboutText {
    std::unique_ptr<GameRun> run;
    engine::Text* about = nullptr;
    int redraws = 0;

    AboutText() : run(Booted("glyphs")) {
        ToTop(*run);
        (void)run->H().Tap("btn_profile");
        run->Wait(1);
        about = run->app->Canvas()->Find("Layers/ProfileLayer/about")->GetComponent<engine::Text>();
        about->GetNode()->SetSize({700, 900});
    }
    /// One frame after `change`; its ms.
    double Frame(const std::function<void()>& change) {
        change();
        run->Mark();
        run->app->GetEngine().RunFrame();
        return run->Worst();
    }
    /// A frame that draws everything again with the text unchanged (its colour moves by a hair).
    double Redraw() {
        return Frame([this] { about->color.a = (++redraws % 2) ? 0.999f : 1.0f; });
    }
};

void Glyphs_FirstFrame(benchmark::State& state) {
    AboutText page;
    engine::Text* about = page.about;
    const auto show = [&](const std::string& text, int size) {
        return page.Frame([&] {
            about->fontSize = size;
            about->SetText(text);
        });
    };
    double ms500 = 0, beyond500 = 0, beyond50 = 0, again = 0;
    for (auto _ : state) {
        int size = 0;
        const std::string glyphs = FreshIdeographs(500, size);
        const double first = show(glyphs, size);
        ms500 += first;
        beyond500 += first - page.Redraw();
        // The same glyphs in another order: a new string of known glyphs.
        std::string reversed;
        for (std::size_t i = glyphs.size(); i >= 3; i -= 3)
            reversed += glyphs.substr(i - 3, 3);
        again += show(reversed, size) - page.Redraw();
        const std::string few = FreshIdeographs(50, size);
        beyond50 += show(few, size) - page.Redraw();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["new500_frame_ms"] = ms500 / n;
    bench::Goal(state, "new500_beyond_redraw_ms", beyond500 / n, GLYPH_BUDGET_MS);
    state.counters["new500_over_new50"] = beyond500 / beyond50;
    state.counters["same500_new_string_beyond_ms"] = again / n;
}
BENCHMARK(Glyphs_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Typing a text one character a frame: what the changed text adds to each frame, summed.
void Glyphs_Typing(benchmark::State& state) {
    AboutText page;
    engine::Text* about = page.about;
    const auto type = [&](int chars) {
        int size = 0;
        const std::string glyphs = FreshIdeographs(chars, size);
        (void)page.Frame([&] {
            about->fontSize = size;
            about->SetText("");
        });
        double sum = 0;
        for (int i = 0; i < chars; ++i) {
            sum += page.Frame([&] { about->text += glyphs.substr(static_cast<std::size_t>(i) * 3, 3); });
            sum -= page.Redraw();
        }
        return sum;
    };
    double long200 = 0, short20 = 0;
    for (auto _ : state) {
        long200 += type(200);
        for (int i = 0; i < 10; ++i)
            short20 += type(20);
    }
    state.counters["type200_ms"] = long200 / static_cast<double>(state.iterations());
    state.counters["type200_over_10x_type20"] = long200 / short20;
}
BENCHMARK(Glyphs_Typing)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
