/*
 * Advances game time one frame at a time, by a fixed step or by measured steady-clock time, with
 * both modes ending in the same overload that updates delta, total and frame count.
 */
#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

Clock::Clock(ClockMode mode) : _mode(mode), _startedAt(SteadyClock::now()), _lastFrameAt(_startedAt) {}

double Clock::Seconds(float seconds) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0)) return 0;
    if (!std::isfinite(seconds)) return static_cast<double>(seconds);
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

void Clock::SetVirtualFrameSeconds(double seconds) {
    if (!(seconds > 0)) {
        Log::Warning("Clock: a virtual frame must last more than 0 s; keeping " + std::to_string(_virtualStep));
        return;
    }
    _virtualStep = seconds;
}

void Clock::BeginFrame() {
    if (_mode == ClockMode::Virtual) {
        BeginFrame(_virtualStep);
        return;
    }
    const SteadyClock::time_point now = SteadyClock::now();
    const double elapsed = std::chrono::duration<double>(now - _lastFrameAt).count();
    BeginFrame(std::clamp(elapsed, 0.0, MAX_REAL_DELTA));
}

void Clock::BeginFrame(double seconds) {
    // Restarted even for a stepped frame, so the next real frame does not measure that time again.
    _lastFrameAt = SteadyClock::now();
    _delta = std::max(seconds, 0.0);
    _time += _delta;
    ++_frame;
}

double Clock::RealTimeSinceStartup() const {
    return std::chrono::duration<double>(SteadyClock::now() - _startedAt).count();
}

} // namespace engine
