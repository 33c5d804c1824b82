// Peak resident memory of the real program touring every screen of the standard edition (splash, top,
// profile, the typed opening, and in a second run the network notice), against the 64 MB budget. Each tour is
// a child process, so the figure is the game's own peak: headless (every screen drawn for a screenshot), and,
// where a display is set, in a window with SDL's software renderer and with the OpenGL one. In a window a
// screenshot draws the screen a second time, offscreen at the design size; a player takes none, so the window
// tours are measured without them against the budget, and with them beside it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double BUDGET_MB = 64;

const char* const TOUR = R"(wait 0.2
screenshot {dir}/splash.png
until layer TopLayer 10
wait 1
screenshot {dir}/top.png
tap btn_profile
wait 1
screenshot {dir}/profile.png
tap btn_back
wait 1
tap btn_start
wait 2
screenshot {dir}/opening.png
wait 2
screenshot {dir}/opening2.png
)";

const char* const NOTICE = R"(until dialog NetworkDialog 10
wait 1
screenshot {dir}/notice.png
)";

std::string Filled(std::string text, const std::string& dir, bool screenshots) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir);
    if (screenshots) return text;
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("screenshot ")) kept += line + "\n";
    return kept;
}

/// Peak resident MB of one run of the game with `args` and the environment changed by `env`; -1 on failure.
double PeakMb(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    for (const std::string& e : env)
        environment.push_back(e);
    std::vector<char*> argv{const_cast<char*>(MYSTERY_GAME_BINARY)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, MYSTERY_GAME_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The highest peak of the tours; -1 when one failed.
double TourPeak(const std::filesystem::path& dir, bool windowed, const char* renderer, bool screenshots) {
    double peak = 0;
    for (const char* script : {TOUR, NOTICE}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "tour.txt") << Filled(script, dir.string(), screenshots);
        std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--script", (dir / "tour.txt").string()};
        if (script == NOTICE) args.emplace_back("--offline");
        if (!windowed) args.emplace_back("--headless");
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
        if (renderer) env.push_back(std::string("SDL_RENDER_DRIVER=") + renderer);
        const double mb = PeakMb(args, env);
        if (mb < 0) return -1;
        peak = std::max(peak, mb);
    }
    return peak;
}

void Tour(benchmark::State& state, bool windowed, const char* renderer) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mystery-bench-memory";
    double peak = 0, withScreenshots = 0;
    for (auto _ : state) {
        const double played = TourPeak(dir, windowed, renderer, !windowed);
        const double shot = windowed ? TourPeak(dir, windowed, renderer, true) : played;
        if (played < 0 || shot < 0) {
            state.SkipWithError("the tour failed");
            return;
        }
        peak = std::max(peak, played);
        withScreenshots = std::max(withScreenshots, shot);
    }
    std::filesystem::remove_all(dir);
    state.counters["peak_mb"] = peak;
    state.counters["peak_over_budget"] = peak / BUDGET_MB;
    if (windowed) state.counters["with_screenshots_mb"] = withScreenshots;
}

void Memory_Headless(benchmark::State& state) { Tour(state, false, nullptr); }
void Memory_WindowSoftware(benchmark::State& state) { Tour(state, true, "software"); }
void Memory_WindowOpenGl(benchmark::State& state) { Tour(state, true, "opengl"); }

} // namespace

BENCHMARK(Memory_Headless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Memory_WindowSoftware)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Memory_WindowOpenGl)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
