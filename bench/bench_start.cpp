// The real program from outside, each run a fresh process:
//   Start_ExecToFirstFrame  from exec to the first presented frame: the game (the standard edition's splash)
//                           against the floor program beside it (the same window, one 750 x 1000 picture and a
//                           line of Japanese text in the game's font), timed by the same clock, run by turns;
//                           at most 1.25x the floor
//   Idle_Screens            in a window, the processor time of a settled screen (top, profile, the play screen
//                           under its question, the network notice): a run that stays on it three seconds
//                           longer, against 0.5 % of one core
// Headless by default (the offscreen frame on both sides); MYSTERY_BENCH_WINDOW=1 with a display opens windows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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

void Idle_Screens(benchmark::State& state) {
    if (!bench::Windowed()) {
        bench::NotHere(state, "headless frames do not wait for the display; bench_screens measures them");
        return;
    }
    const IdleScreen screens[] = {
        {"top", "until layer TopLayer 10\nwait 1.5\n", false},
        {"profile", "until layer TopLayer 10\nwait 1\ntap btn_profile\nwait 1.5\n", false},
        {"play_question",
         "until layer TopLayer 10\nwait 1\ntap btn_start\nwait 0.3\ntap OpeningLayer\nuntil layer PlayLayer 2\n"
         "until dialog QuestionDialog 6\nwait 1.5\n",
         false},
        {"network_dialog", "until dialog NetworkDialog 10\nwait 1.5\n", true},
    };
    constexpr double LONGER_SECONDS = 3;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-idle";
    double worst = 0;
    for (auto _ : state) {
        for (const IdleScreen& screen : screens) {
            double cpu[2] = {0, 0};
            for (int longer = 0; longer < 2; ++longer) {
                std::filesystem::remove_all(dir);
                std::filesystem::create_directories(dir);
                std::ofstream(dir / "script.txt")
                    << screen.reach << (longer ? "wait " + std::to_string(LONGER_SECONDS) + "\n" : "");
                std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--script",
                                              (dir / "script.txt").string()};
                if (screen.offline) args.emplace_back("--offline");
                const bench::ChildRun run = bench::Spawn(MYSTERY_GAME_BINARY, args, {"SDL_AUDIODRIVER=dummy"});
                if (!run.ok) {
                    state.SkipWithError((std::string(screen.name) + ": the run failed").c_str());
                    return;
                }
                cpu[longer] = run.cpuSeconds;
            }
            const double share = std::max(0.0, cpu[1] - cpu[0]) / LONGER_SECONDS;
            state.counters[std::string(screen.name) + "_idle_pct"] = share * 100;
            worst = std::max(worst, share);
        }
    }
    std::filesystem::remove_all(dir);
    bench::Goal(state, "worst_idle_share", worst, 0.005);
}
BENCHMARK(Idle_Screens)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
