#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/tween/Ease.h"

// Internals of the tween library; game code uses the handles of engine/Tween.h.
namespace engine {

class Node;

enum class LoopType {
    Restart, // every loop starts again from the start values
    Yoyo,    // every other loop plays backwards
};

/// Layout fields of type LoopType take these names.
template <> struct EnumNames<LoopType> {
    static constexpr std::array<std::pair<std::string_view, LoopType>, 2> NAMES{{
        {"Restart", LoopType::Restart},
        {"Yoyo", LoopType::Yoyo},
    }};
    [[nodiscard]] static constexpr const auto& Get() { return NAMES; }
};

namespace detail {

class SequenceCore;

/// One tween's timeline: an optional delay, then `loops` passes of `duration` seconds. Position is the time
/// on that timeline; Goto moves there and applies what belongs to it.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // --- settings ---
    double duration = 0; // one loop
    double delay = 0;
    int loops = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    EaseParams easeParams;
    bool relative = false; // the end value is an offset from the start value
    bool from = false;     // the given value is where it starts; it ends at the value found at start-up
    bool hasTarget = false;
    WeakRef<Node> target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // --- state ---
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    SequenceCore* parent = nullptr; // the sequence holding it; null at the top level
    double position = 0;            // time on its own timeline, delay included
    double lastTime = 0;            // clock time it was last advanced to (top level)
    bool startedUp = false;         // start values taken
    bool complete = false;
    bool killed = false;

    /// Inside one of its own Goto calls (a callback of it is running).
    [[nodiscard]] bool Busy() const { return _busy > 0; }
    [[nodiscard]] bool TargetGone() const { return hasTarget && !target.Get(); }
    /// Gone, or marked for destruction at the end of this frame.
    [[nodiscard]] bool TargetDoomed() const;
    [[nodiscard]] bool Infinite() const { return loops < 0 && duration > 0; }
    /// Delay plus every loop; infinite when it loops forever.
    [[nodiscard]] double FullDuration() const;
    [[nodiscard]] virtual bool IsSequence() const { return false; }

    /// Moves to time t of its own timeline, applying values and firing onUpdate / onComplete. Does nothing
    /// once killed or once its target is gone.
    void Goto(double t);
    /// Jumps to the end (finishing the current loop of an endless tween). Inside one of its own callbacks
    /// the jump waits until the callback returns.
    void JumpToEnd();
    /// Back to the values it started from, as before its first pass; start values are kept.
    virtual void Rewind();

protected:
    /// Takes the start values (when the delay is over).
    virtual void Startup() {}
    /// Applies the state at `elapsed` seconds after the delay; `done` means the very end.
    virtual void Advance(double elapsed, bool done) = 0;
    [[nodiscard]] bool LoopForward(int loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }

private:
    int _busy = 0;
    bool _endRequested = false;
};

/// Interpolates a value read and written through functions.
template <class T> class ValueCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};

protected:
    void Startup() override;
    void Advance(double elapsed, bool done) override;

private:
    T _start{};
    T _end{};
    void Apply(float progress);
};

extern template class ValueCore<float>;
extern template class ValueCore<Vec2>;
extern template class ValueCore<Vec3>;
extern template class ValueCore<Color>;

/// Shakes a node's anchored position around where it is. It moves the node by the change of its offset,
/// so shakes on top of each other (or of a move) add up and each gives back exactly what it added.
class ShakeCore final : public TweenCore {
public:
    float strength = 1;
    int vibrato = 10;
    float randomness = 90; // degrees a stroke's direction may stray from the reverse of the last one
    bool snapping = false;
    bool fadeOut = true;
    std::uint32_t seed = 1;

protected:
    void Startup() override;
    void Advance(double elapsed, bool done) override;

private:
    std::vector<Vec2> _points; // offsets the shake passes through, from 0 back to 0
    Vec2 _applied{};
    [[nodiscard]] Vec2 OffsetAt(float progress) const;
};

/// A sequence's callback: fires when the sequence's playhead reaches it (and when a yoyo pass crosses it
/// backwards).
class CallbackCore final : public TweenCore {
protected:
    void Advance(double, bool) override {}
};

/// A timeline of steps (tweens, nested sequences, callbacks), each placed at a start time. The playhead moves
/// through them so that every step reaching its start is started, and leftover time carries into the next
/// step: a chain never drifts from the sum of its durations.
class SequenceCore final : public TweenCore {
public:
    struct Step {
        double start = 0;
        TweenCore* core = nullptr; // owned by the manager's slots
    };

    [[nodiscard]] bool IsSequence() const override { return true; }
    void Rewind() override;
    [[nodiscard]] const std::vector<Step>& Steps() const { return _steps; }

    void Insert(double at, TweenCore* step);
    void Append(TweenCore* step) { Insert(duration, step); }
    void Join(TweenCore* step) { Insert(_lastInsert, step); }
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    /// Start time of the latest step or interval added: where a Join goes.
    [[nodiscard]] double LastInsert() const { return _lastInsert; }
    void NoteInterval(double at) { _lastInsert = at; }

protected:
    void Advance(double elapsed, bool done) override;

private:
    std::vector<Step> _steps; // by start time, then in the order they were added
    double _lastInsert = 0;
    double _playhead = 0; // position within the current loop
    int _loop = 0;

    void MovePlayhead(double to);
    void RewindSteps();
};

} // namespace detail
} // namespace engine
