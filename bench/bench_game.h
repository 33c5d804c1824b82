// The standard edition booted for a benchmark, drawn every frame: headless into the offscreen frame by SDL's
// software renderer, or, with MYSTERY_BENCH_WINDOW=1 and a display, into a real window (SDL_RENDER_DRIVER
// picks its renderer). Frames are timed from the end of one frame's drawing to the end of the next, without
// any wait for the display, so a figure is the game thread's work per frame.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/script/Harness.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline bool Windowed() {
    const char* v = std::getenv("MYSTERY_BENCH_WINDOW");
    return v && std::string(v) == "1" && std::getenv("DISPLAY");
}

/// Resident memory of this process now, in MB (0 where /proc is missing).
inline double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

class GameRun {
public:
    engine::RunOptions options;
    std::unique_ptr<GameApp> app;
    std::vector<double> frames; // ms of every frame since the last Mark
    std::vector<double> drawn;  // ms of those that drew or presented something
    Clock::time_point bootStart;
    Clock::time_point lastFrameEnd;
    double firstFrameMs = -1; // boot start to the end of the first drawn frame

    /// `keepData`: the data directory of an earlier run with the same tag stays (a second launch).
    explicit GameRun(std::string tag, engine::RunOptions extra = {}, bool keepData = false)
        : options(std::move(extra)) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!Windowed()) setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Log::SetEcho(false);
        _dataDir = std::filesystem::temp_directory_path() / ("mystery-bench-" + tag);
        if (!keepData) std::filesystem::remove_all(_dataDir);
        options.dataDir = _dataDir.string();
        options.headless = !Windowed();
    }
    ~GameRun() {
        app.reset();
        if (!keepDataAfter) std::filesystem::remove_all(_dataDir);
    }
    bool keepDataAfter = false; // the data directory stays for a second launch
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Boots and draws the first frame; false when the edition cannot start.
    bool Boot() {
        bootStart = Clock::now();
        app = std::make_unique<GameApp>(options);
        int code = 0;
        if (!app->Boot(code)) return false;
        engine::Window& window = app->GetWindow();
        app->GetEngine().SetRenderStage([this, &window] {
            // The game's own paths: a frame drawn where it changed, or not at all.
            const bool drew = window.IsOpen() ? window.Present() : window.DrawOffscreenIfChanged();
            app->KeepToBudgets();
            const Clock::time_point now = Clock::now();
            if (firstFrameMs < 0) {
                firstFrameMs = Ms(bootStart, now);
            } else {
                // Headless waits that keep the virtual clock to real time while content arrives are not work.
                frames.push_back(Ms(lastFrameEnd, now) - app->PacedMs());
                if (drew) drawn.push_back(frames.back());
            }
            lastFrameEnd = now;
        });
        app->GetEngine().RunFrame();
        return true;
    }

    engine::Harness& H() { return app->GetHarness(); }

    /// Forgets the frames timed so far; the next frame is timed from now.
    void Mark() {
        frames.clear();
        drawn.clear();
        lastFrameEnd = Clock::now();
    }
    [[nodiscard]] double Worst() const { return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()); }
    [[nodiscard]] double Mean() const { return MeanOf(frames); }
    /// The mean of the frames that drew something (0 when none did).
    [[nodiscard]] double MeanDrawn() const { return MeanOf(drawn); }
    static double MeanOf(const std::vector<double>& ms) {
        double sum = 0;
        for (double f : ms)
            sum += f;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }

    /// Runs frames for `seconds` of game time (real time in a window).
    void Wait(double seconds) { (void)H().Wait(seconds); }

private:
    std::filesystem::path _dataDir;
};

} // namespace bench
