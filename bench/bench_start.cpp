// The real program from outside, each run a fresh process:
//   Start_ExecToFirstFrame  from exec to the first presented frame: the game (the standard edition's splash)
//                           against the floor program beside it (the same window, one 750 x 1000 picture and a
//                           line of Japanese text in the game's font), timed by the same clock, run by turns;
//                           at most 1.25x the floor
//   Idle_Screens            in a window, the processor time of a settled screen (top, profile, the opening, the
//                           play screen under its question, a miss, the network notice) over three seconds,
//                           read from outside while it runs, against 0.5 % of one core
// Headless by default (the offscreen frame on both sides); MYSTERY_BENCH_WINDOW=1 with a display opens windows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Goals.h"
#include "Spawn.h"
#include "bench_game.h"

namespace {

constexpr double GOAL_OVER_FLOOR = 1.25;
constexpr int RUNS = 8;

/// The file fontconfig picks for Japanese text, as the game's font lookup does.
std::string JapaneseFont() {
    std::string path;
    if (FILE* pipe = popen("fc-match -f '%{file}' :lang=ja", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            path += buffer;
        pclose(pipe);
    }
    return path;
}

double ReadStartMs(const std::filesystem::path& file, bool json) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (json) {
        const std::size_t at = text.find("\"start_ms\":");
        if (at == std::string::npos) return -1;
        text = text.substr(at + 11);
    }
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return -1;
    }
}

void Start_ExecToFirstFrame(benchmark::State& state) {
    const bool windowed = bench::Windowed();
    const std::string font = JapaneseFont();
    if (font.empty()) {
        state.SkipWithError("no Japanese font found");
        return;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-start";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 0.1\n";
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (!windowed) env.emplace_back("SDL_VIDEODRIVER=dummy");
    double game = 0, floor = 0;
    std::vector<double> games, floors;
    for (auto _ : state) {
        for (int i = 0; i < RUNS; ++i) {
            std::vector<std::string> gameArgs{"--data-dir",    (dir / "data").string(),
                                              "--script",      (dir / "script.txt").string(),
                                              "--frame-stats", (dir / "frames.json").string()};
            std::vector<std::string> floorArgs{MYSTERY_FLOOR_PICTURE, font, "--start-ms", (dir / "floor.txt").string()};
            if (!windowed) {
                gameArgs.emplace_back("--headless");
                floorArgs.emplace_back("--headless");
            }
            std::filesystem::remove(dir / "frames.json");
            std::filesystem::remove(dir / "floor.txt");
            if (!bench::Spawn(MYSTERY_GAME_BINARY, gameArgs, env).ok ||
                !bench::Spawn(MYSTERY_FLOOR_BINARY, floorArgs, env).ok) {
                state.SkipWithError("a run failed");
                return;
            }
            const double g = ReadStartMs(dir / "frames.json", true);
            const double f = ReadStartMs(dir / "floor.txt", false);
            if (g < 0 || f < 0) {
                state.SkipWithError("a run wrote no start time");
                return;
            }
            games.push_back(g);
            floors.push_back(f);
            game += g;
            floor += f;
        }
    }
    std::filesystem::remove_all(dir);
    const auto n = static_cast<double>(games.size());
    state.counters["game_ms"] = game / n;
    state.counters["floor_ms"] = floor / n;
    state.counters["game_worst_ms"] = *std::max_element(games.begin(), games.end());
    bench::Goal(state, "game_over_floor", game / floor, GOAL_OVER_FLOOR);
}
BENCHMARK(Start_ExecToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

struct IdleScreen {
    const char* name;
    const char* reach; // script lines that show the screen and let it settle
    bool offline;
};

/// Processor time the process `pid` has had so far, all its threads, in seconds (scheduler nanoseconds, finer
/// than the 10 ms ticks of its stat line); negative when it cannot be read.
double ProcessCpuSeconds(pid_t pid) {
    std::error_code ec;
    double total = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) {
            total += static_cast<double>(ns) / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

void Idle_Screens(benchmark::State& state) {
    if (!bench::Windowed()) {
        bench::NotHere(state, "headless frames do not wait for the display; bench_screens measures them");
        return;
    }
    // What a player leaves on screen: each one's entrance played out (the opening's text typed to its end),
    // its question or notice up.
    const IdleScreen screens[] = {
        {"top", "until layer TopLayer 10\nwait 1.5\n", false},
        {"profile", "until layer TopLayer 10\nwait 1\ntap btn_profile\nwait 1.5\n", false},
        {"opening", "until layer TopLayer 10\nwait 1\ntap btn_start\nwait 15\n", false}, // typed to its end
        {"play_question",
         "until layer TopLayer 10\nwait 1\ntap btn_start\nwait 0.3\ntap OpeningLayer\nuntil layer PlayLayer 2\n"
         "until dialog QuestionDialog 6\nwait 1.5\n",
         false},
        {"miss",
         "until layer TopLayer 10\nwait 1\ntap btn_start\nwait 0.3\ntap OpeningLayer\nuntil layer PlayLayer 2\n"
         "until dialog QuestionDialog 6\nwait 0.6\ntap btn_close\nwait 0.6\ntap-illust 700 100\n"
         "until layer MissLayer 3\nwait 1.5\n",
         false},
        {"network_dialog", "until dialog NetworkDialog 10\nwait 1.5\n", true},
    };
    // The figure is taken from outside while the game runs: from a moment after the screen has settled (the
    // script leaves a file then) over MEASURED_SECONDS, so that neither start nor exit counts.
    constexpr double SETTLE_SECONDS = 0.5;
    constexpr double MEASURED_SECONDS = 3;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-idle";
    double worst = 0;
    for (auto _ : state) {
        for (const IdleScreen& screen : screens) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            const std::filesystem::path marker = dir / "settled.png";
            std::ofstream(dir / "script.txt") << screen.reach << "screenshot " << marker.string() << "\nwait "
                                              << SETTLE_SECONDS + MEASURED_SECONDS + 1 << "\n";
            std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--script",
                                          (dir / "script.txt").string()};
            if (screen.offline) args.emplace_back("--offline");
            const pid_t pid = bench::Start(MYSTERY_GAME_BINARY, args, {"SDL_AUDIODRIVER=dummy"});
            const auto settledBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (pid >= 0 && !std::filesystem::exists(marker) && std::chrono::steady_clock::now() < settledBy)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_SECONDS));
            const double before = ProcessCpuSeconds(pid);
            std::this_thread::sleep_for(std::chrono::duration<double>(MEASURED_SECONDS));
            const double after = ProcessCpuSeconds(pid);
            const bench::ChildRun run = bench::Finish(pid);
            if (!run.ok || before < 0 || after < 0) {
                state.SkipWithError((std::string(screen.name) + ": the run failed or could not be read").c_str());
                return;
            }
            const double share = (after - before) / MEASURED_SECONDS;
            state.counters[std::string(screen.name) + "_idle_pct"] = share * 100;
            worst = std::max(worst, share);
        }
    }
    std::filesystem::remove_all(dir);
    bench::Goal(state, "worst_idle_share", worst, 0.005);
}
BENCHMARK(Idle_Screens)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
