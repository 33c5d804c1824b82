#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// The game thread's work per frame (input, logic, drawing and presenting; not the wait for the next frame),
/// kept per shown screen, with the time from process start to the first presented frame. Written as JSON:
/// {"start_ms", "screens": {NAME: {"frames", "median_ms", "p99_ms", "worst_ms"}}, "window": [w, h]}.
class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        double median = 0;
        double p99 = 0;
        double worst = 0;
    };

    /// Milliseconds since this process started (the kernel's start time, to its clock tick); -1 where that
    /// cannot be read.
    [[nodiscard]] static double ProcessMs();

    /// One frame of `ms` while `screen` was shown; `presented` when it reached the display.
    void Record(const std::string& screen, double ms, bool presented);
    void SetWindow(int width, int height) {
        _width = width;
        _height = height;
    }

    [[nodiscard]] Summary Of(const std::string& screen) const;
    [[nodiscard]] double StartMs() const { return _startMs; }
    [[nodiscard]] std::vector<std::string> Screens() const;
    /// The figures as the file has them.
    [[nodiscard]] std::string Json() const;
    /// Writes Json() to file; false when it cannot.
    bool Write(const std::filesystem::path& file) const;

private:
    // Frames beyond this many per screen keep only their worst and a sample of the rest, so a long run stays small.
    static constexpr std::size_t MAX_SAMPLES = 100000;
    struct Series {
        std::vector<float> samples;
        std::size_t frames = 0;
        double worst = 0;
    };
    std::map<std::string, Series> _screens;
    double _startMs = -1;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
