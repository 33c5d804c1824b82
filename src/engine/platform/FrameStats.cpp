/*
 * Gathers frame times per screen and turns them into a JSON report. Record feeds each frame to its
 * screen's Series and to the run-wide list of slowest frames, and the first presented one also
 * sets the start time. Median and 99th percentile are not kept up as frames arrive: Of works them
 * out from the stored samples, and Json calls it for each screen. The process's start is read from
 * Linux's /proc.
 */
#include "engine/platform/FrameStats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/AtomicFile.h"

namespace engine {
namespace {

// The process's start in seconds of the boot clock, from /proc/self/stat; negative when unreadable.
double ProcessStartSeconds() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // The first field after the parenthesis is number 3 and the start time is number 22, in clock
    // ticks since boot: 12345 ticks at 100 a second give 123.45 s.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
            const long ticks = sysconf(_SC_CLK_TCK);
            return ticks > 0 ? std::stod(field) / static_cast<double>(ticks) : -1;
        }
    }
    return -1;
}

const std::string NONE = "(none)";

nlohmann::json FrameJson(const FrameStats::Frame& frame) {
    nlohmann::json out = {{"screen", frame.screen},
                          {"frame", frame.index},
                          {"screen_frame", frame.screenIndex},
                          {"ms", frame.ms},
                          {"presented", frame.presented}};
    double named = 0;
    for (std::size_t i = 0; i < FrameWork::KINDS; ++i) {
        out[std::string(FrameWork::NAMES[i]) + "_ms"] = frame.work.ms[i];
        named += frame.work.ms[i];
    }
    // What the kinds above do not account for: logic, layout of the tree, drawing and presenting.
    out["other_ms"] = std::max(0.0, frame.ms - named);
    return out;
}

// Nearest rank, on a copy because nth_element reorders it. Of 5 values, share 0.5 gives ceil(2.5)
// - 1 = 2, the third smallest, and 0.99 gives ceil(4.95) - 1 = 4, the largest.
double Percentile(std::vector<float> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    const std::size_t index = std::min(values.size() - 1, at);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

} // namespace

double FrameStats::ProcessMs() {
    timespec now{};
    const double start = ProcessStartSeconds();
    // The start time counts from boot with suspended time included, so it is compared with
    // CLOCK_BOOTTIME; CLOCK_MONOTONIC stands still during suspend.
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
        return std::max(0.0, (seconds - start) * 1000);
    }
    return -1;
}

void FrameStats::Record(const std::string& screen, double ms, bool presented, const FrameWork& work) {
    if (presented && _startMs < 0) _startMs = std::max(0.0, ProcessMs());
    const std::string& name = screen.empty() ? NONE : screen;
    Series& s = _screens[name];
    const std::size_t index = _frames++;
    // s.frames is still the count before this frame, which makes it the frame's index on its
    // screen. On a tie the earlier frame stays the worst.
    if (s.frames == 0 || ms > s.worst) s.worstFrame = {name, index, s.frames, ms, presented, work};
    if (_worst.size() < WORST_KEPT || ms > _worst.back().ms) {
        // The list runs from slowest to fastest, and equal times go after those already there: 9
        // ms into 12, 9, 5 lands between 9 and 5.
        const auto at =
            std::upper_bound(_worst.begin(), _worst.end(), ms, [](double v, const Frame& f) { return v > f.ms; });
        _worst.insert(at, {name, index, s.frames, ms, presented, work});
        if (_worst.size() > WORST_KEPT) _worst.pop_back();
    }
    ++s.frames;
    s.worst = std::max(s.worst, ms);
    if (s.samples.size() < MAX_SAMPLES) {
        s.samples.push_back(static_cast<float>(ms));
    } else {
        // Once full, the samples are a ring that overwrites old ones: a screen's frame 100001 goes
        // into slot 1, frame 100002 into slot 2. The count and the worst still cover every frame.
        s.samples[s.frames % MAX_SAMPLES] = static_cast<float>(ms);
    }
}

FrameStats::Summary FrameStats::Of(const std::string& screen) const {
    auto it = _screens.find(screen.empty() ? NONE : screen);
    if (it == _screens.end()) return {};
    // Samples are kept as floats; the figures never read above the exact worst.
    const double worst = it->second.worst;
    return {it->second.frames, std::min(worst, Percentile(it->second.samples, 0.5)),
            std::min(worst, Percentile(it->second.samples, 0.99)), worst};
}

std::vector<std::string> FrameStats::Screens() const {
    std::vector<std::string> names;
    for (const auto& [name, series] : _screens)
        names.push_back(name);
    return names;
}

std::string FrameStats::Json() const {
    nlohmann::json screens = nlohmann::json::object();
    for (const auto& [name, series] : _screens) {
        const Summary s = Of(name);
        screens[name] = {{"frames", s.frames},
                         {"median_ms", s.median},
                         {"p99_ms", s.p99},
                         {"worst_ms", s.worst},
                         {"worst_frame", FrameJson(series.worstFrame)}};
    }
    nlohmann::json worst = nlohmann::json::array();
    for (const Frame& frame : _worst)
        worst.push_back(FrameJson(frame));
    // Null until a frame has been presented.
    const nlohmann::json out = {{"start_ms", _startMs < 0 ? nlohmann::json(nullptr) : nlohmann::json(_startMs)},
                                {"screens", std::move(screens)},
                                {"worst_frames", std::move(worst)},
                                {"window", {_width, _height}}};
    return out.dump(2) + "\n";
}

bool FrameStats::Write(const std::filesystem::path& file) const { return WriteFileAtomic(file, Json()); }

} // namespace engine
