#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// What a frame spent its time on, in milliseconds of the game thread, by kind of work.
struct FrameWork {
    // load: pictures looked up on the game thread (a file's header, an SVG decoded there, a wait for the
    // worker); read: pixels read from a file to draw a picture that had none in memory (its first use headless,
    // or again after they were let go); scale: copies scaled to the drawn size; upload: textures made.
    enum Kind { Load, Read, Scale, Upload, Glyphs, KINDS };
    static constexpr std::array<const char*, KINDS> NAMES{"load", "read", "scale", "upload", "glyphs"};
    std::array<double, KINDS> ms{};

    [[nodiscard]] FrameWork operator-(const FrameWork& before) const {
        FrameWork d;
        for (std::size_t i = 0; i < KINDS; ++i)
            d.ms[i] = ms[i] - before.ms[i];
        return d;
    }
};

/// The game thread's work per frame (input, logic, drawing and presenting; not the wait for the next frame),
/// kept per shown screen, with the time from process start to the first presented frame, and the slowest frames
/// of the run with what they did, so that a stutter can be traced to its screen, frame and cause. Written as JSON:
/// {"start_ms", "screens": {NAME: {"frames", "median_ms", "p99_ms", "worst_ms", "worst_frame"}},
///  "worst_frames": [{"screen", "frame", "screen_frame", "ms", "presented", "load_ms", "read_ms", "scale_ms",
///  "upload_ms", "glyphs_ms", "other_ms"}], "window": [w, h]}.
class FrameStats {
public:
    /// One frame as the slowest frames keep it.
    struct Frame {
        std::string screen;
        std::size_t index = 0;       // of the run, from 0
        std::size_t screenIndex = 0; // since the screen was first shown, from 0
        double ms = 0;
        bool presented = false;
        FrameWork work;
    };
    /// How many of the slowest frames the file names.
    static constexpr std::size_t WORST_KEPT = 12;

    struct Summary {
        std::size_t frames = 0;
        double median = 0;
        double p99 = 0;
        double worst = 0;
    };

    /// Milliseconds since this process started (the kernel's start time, to its clock tick); -1 where that
    /// cannot be read.
    [[nodiscard]] static double ProcessMs();

    /// One frame of `ms` while `screen` was shown; `presented` when it reached the display; `work` what it did.
    void Record(const std::string& screen, double ms, bool presented, const FrameWork& work = {});
    void SetWindow(int width, int height) {
        _width = width;
        _height = height;
    }

    [[nodiscard]] Summary Of(const std::string& screen) const;
    [[nodiscard]] double StartMs() const { return _startMs; }
    [[nodiscard]] std::vector<std::string> Screens() const;
    /// The slowest frames of the run, slowest first (at most WORST_KEPT).
    [[nodiscard]] const std::vector<Frame>& Worst() const { return _worst; }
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
        Frame worstFrame;
    };
    std::map<std::string, Series> _screens;
    std::vector<Frame> _worst;
    std::size_t _frames = 0;
    double _startMs = -1;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
