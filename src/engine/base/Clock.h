#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode {
    Real,    // frames last as long as they take on the wall clock
    Virtual, // every frame lasts a fixed step (headless runs, tests, tools)
};

/// Where the engine is inside a frame; Idle between frames. The routine runner uses it to tell a wait that
/// began in this frame's end-of-frame pass from one that began earlier in the frame.
enum class FrameStage { Idle, Input, Services, Update, Routines, Scheduled, Tweens, EndOfFrame, Destroy, Render };

/// Game time. Time() is the time at the start of the current frame (it already includes this frame's
/// DeltaTime) and stays the same for the whole frame, so everything scheduled during a frame measures its
/// delay from the same instant. There is no time scale: the unscaled figures equal the scaled ones and exist
/// so that code written against a game engine's clock reads the same.
class Clock {
public:
    static constexpr double VIRTUAL_FRAME_SECONDS = 1.0 / 60.0;
    /// A real frame never counts for more than this: after a stall (a minimised window, a debugger) the
    /// game goes on instead of jumping over whole animations.
    static constexpr double MAX_REAL_DELTA = 1.0 / 3.0;
    /// Comparisons of game times allow this much rounding, so that 72 frames of 1/60 s count as 1.2 s.
    static constexpr double TIME_EPSILON = 1e-6;

    explicit Clock(ClockMode mode = ClockMode::Virtual);

    /// A delay or duration given as float, as the decimal its caller wrote: 1.2f is 1.2000000477 and would
    /// otherwise miss the frame at 1.2 s. Rounds to whole microseconds; negative and NaN give 0.
    [[nodiscard]] static double Seconds(float seconds);

    [[nodiscard]] ClockMode Mode() const { return _mode; }
    /// Length of a virtual frame (1/60 s unless set).
    void SetVirtualFrameSeconds(double seconds);
    [[nodiscard]] double VirtualFrameSeconds() const { return _virtualStep; }

    /// Starts a frame: the virtual step, or the real time since the previous frame (clamped).
    void BeginFrame();
    /// Starts a frame that lasts exactly `seconds`, whatever the mode (tests step the clock this way).
    void BeginFrame(double seconds);

    [[nodiscard]] float DeltaTime() const { return static_cast<float>(_delta); }
    [[nodiscard]] double Time() const { return _time; }
    [[nodiscard]] float UnscaledDeltaTime() const { return static_cast<float>(_delta); }
    [[nodiscard]] double UnscaledTime() const { return _time; }
    /// Wall-clock seconds since the clock was made, in either mode.
    [[nodiscard]] double RealTimeSinceStartup() const;
    /// Frames begun so far; 0 before the first frame.
    [[nodiscard]] std::uint64_t FrameCount() const { return _frame; }

    [[nodiscard]] FrameStage Stage() const { return _stage; }
    void SetStage(FrameStage stage) { _stage = stage; }

private:
    using SteadyClock = std::chrono::steady_clock;

    ClockMode _mode;
    double _virtualStep = VIRTUAL_FRAME_SECONDS;
    double _delta = 0;
    double _time = 0;
    std::uint64_t _frame = 0;
    FrameStage _stage = FrameStage::Idle;
    SteadyClock::time_point _startedAt;
    SteadyClock::time_point _lastFrameAt;
};

} // namespace engine
