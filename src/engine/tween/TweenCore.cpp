/*
 * Moves tweens along their own timelines and turns the time reached into values, node offsets or
 * callbacks. Goto drives this: it clamps the time, takes start values once the delay is over,
 * passes the elapsed time to the subclass's Advance, then fires onUpdate and onComplete. A
 * sequence repeats this one level up: its Advance closes off loops, and MovePlayhead calls Goto on
 * the steps, which may be sequences themselves. Callbacks run in the midst of it, so killed is
 * tested again along the way.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

namespace engine::detail {
namespace {

constexpr double EPS = Clock::TIME_EPSILON;
// A huge step over a tiny looping sequence still fires every loop's callbacks, up to this many per update.
constexpr int MAX_LOOPS_PER_UPDATE = 10000;

float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace

// --- TweenCore ---

bool TweenCore::TargetDoomed() const {
    if (!hasTarget) return false;
    const Node* node = target.Get();
    return !node || IsBeingDestroyed(*node);
}

double TweenCore::FullDuration() const {
    if (duration <= 0) return delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

void TweenCore::Goto(double t) {
    if (killed || TargetGone()) return;
    // Counts nested calls, so that a JumpToEnd from a callback below only leaves a request, which
    // the outermost Goto serves once it has unwound.
    ++_busy;
    t = std::max(t, 0.0);
    if (t + EPS < delay) {
        if (startedUp) Advance(0, false); // a yoyo pass of its sequence went back over its delay
        complete = false;
        position = t;
    } else {
        if (!startedUp) {
            startedUp = true;
            Startup();
        }
        const double full = FullDuration();
        const bool done = !Infinite() && t + EPS >= full;
        if (done) t = full;
        // Within TIME_EPSILON of the delay's end, t - delay may be a hair below 0.
        if (!TargetGone()) Advance(std::max(t - delay, 0.0), done);
        position = t;
        if (!done) complete = false;
        if (onUpdate && !killed && !TargetGone()) onUpdate();
        // Fires only on the change to complete; a move back clears the flag, so a later pass can
        // fire it again. Setting it before the call makes a JumpToEnd from inside onComplete
        // return at once.
        if (done && !complete && !killed && !TargetGone()) {
            complete = true;
            if (onComplete) onComplete();
        }
    }
    --_busy;
    if (_busy == 0 && _endRequested) {
        _endRequested = false;
        JumpToEnd();
    }
}

void TweenCore::JumpToEnd() {
    if (killed || complete) return;
    if (_busy > 0) {
        _endRequested = true;
        return;
    }
    if (Infinite()) {
        // Finish the loop it is in.
        const double elapsed = std::max(position - delay, 0.0);
        // With delay 1, duration 2 and position 6, elapsed is 5, floor(2.5) + 1 gives 3 loops, and
        // the end lies at 7.
        loops = static_cast<int>(std::floor(elapsed / duration)) + 1;
    }
    Goto(FullDuration());
}

void TweenCore::Rewind() {
    if (startedUp && !TargetGone()) Advance(0, false);
    position = 0;
    complete = false;
}

// --- ValueCore ---

template <class T> void ValueCore<T>::Startup() {
    const T current = getter ? getter() : T{};
    // With current 10 and a relative endValue of 5, a plain tween runs from 10 to 15 and a from
    // tween from 15 to 10.
    const T given = relative ? Add(current, endValue) : endValue;
    if (from) {
        _start = given;
        _end = current;
    } else {
        _start = current;
        _end = given;
    }
}

template <class T> void ValueCore<T>::Apply(float progress) {
    if (setter) setter(Lerp(_start, _end, Evaluate(ease, progress, easeParams)));
}

template <class T> void ValueCore<T>::Advance(double elapsed, bool done) {
    if (duration <= 0) {
        Apply(done ? 1.0f : 0.0f); // not done: rewound by its sequence
        return;
    }
    // The end needs its own case, since dividing would land on the start of a loop past the last
    // one. A yoyo of 2 loops finishes backwards, so on its start value.
    if (done) {
        Apply(LoopForward(std::max(loops, 1) - 1) ? 1.0f : 0.0f);
        return;
    }
    const double loop = std::floor(elapsed / duration);
    double local = elapsed - loop * duration;
    if (!LoopForward(static_cast<int>(loop))) local = duration - local;
    Apply(static_cast<float>(local / duration));
}

template class ValueCore<float>;
template class ValueCore<Vec2>;
template class ValueCore<Vec3>;
template class ValueCore<Color>;

// --- ShakeCore ---

void ShakeCore::Startup() {
    // vibrato counts strokes per second: 10 over 0.5 s makes 5 strokes, hence 6 points with the
    // zeros at both ends. At least 2 strokes leave one point between them.
    const int strokes = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> anyAngle(0, 360);
    std::uniform_real_distribution<float> stray(-randomness, randomness);
    _points.assign(1, Vec2{});
    float angle = anyAngle(rng);
    for (int k = 1; k < strokes; ++k) {
        if (k > 1) angle += 180 + stray(rng);
        const float reach =
            fadeOut ? strength * static_cast<float>(strokes - k) / static_cast<float>(strokes) : strength;
        const float rad = angle * 3.14159265358979f / 180;
        Vec2 p{std::cos(rad) * reach, std::sin(rad) * reach};
        if (snapping) p = {std::round(p.x), std::round(p.y)};
        _points.push_back(p);
    }
    _points.emplace_back();
    _applied = {};
}

Vec2 ShakeCore::OffsetAt(float progress) const {
    const int strokes = static_cast<int>(_points.size()) - 1;
    if (strokes <= 0) return {};
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(strokes);
    // Progress 1 lands on the last point, which has none after it, so k stops one short and the
    // fraction becomes 1.
    const int k = std::min(strokes - 1, static_cast<int>(x));
    return Lerp(_points[k], _points[k + 1], x - static_cast<float>(k));
}

void ShakeCore::Advance(double elapsed, bool done) {
    Node* node = target.Get();
    if (!node || duration <= 0) return;
    Vec2 offset{};
    if (!done) {
        const double loop = std::floor(elapsed / duration);
        double local = elapsed - loop * duration;
        if (!LoopForward(static_cast<int>(loop))) local = duration - local;
        offset = OffsetAt(Evaluate(ease, static_cast<float>(local / duration), easeParams));
    }
    // When done, offset is still zero, so this takes back what was applied. Working by difference
    // keeps moves that others made to the node in the meantime.
    Vec2 position = node->Rect().anchoredPosition + (offset - _applied);
    if (snapping) position = {std::round(position.x), std::round(position.y)};
    node->Rect().anchoredPosition = position;
    _applied = offset;
}

// --- SequenceCore ---

void SequenceCore::Insert(double at, TweenCore* step) {
    at = std::max(at, 0.0);
    // The list must stay sorted, because MovePlayhead stops at the first step it has not reached.
    // upper_bound puts a step behind those with an equal start.
    auto it = std::upper_bound(_steps.begin(), _steps.end(), at, [](double a, const Step& s) { return a < s.start; });
    _steps.insert(it, Step{at, step});
    step->parent = this;
    if (step->loops < 0) step->loops = 1; // an endless step would make the sequence endless at that point
    duration = std::max(duration, at + step->FullDuration());
    _lastInsert = at;
}

void SequenceCore::AppendInterval(double seconds) {
    _lastInsert = duration;
    duration += std::max(seconds, 0.0);
}

void SequenceCore::PrependInterval(double seconds) {
    seconds = std::max(seconds, 0.0);
    for (Step& s : _steps)
        s.start += seconds;
    duration += seconds;
    _lastInsert += seconds;
}

void SequenceCore::RewindSteps() {
    // Latest first, so that steps sharing a property leave it at the earliest one's start value.
    for (std::size_t i = _steps.size(); i-- > 0;) {
        // Rewinding also clears complete, which lets callbacks and finished steps fire again in
        // the next loop.
        if (_steps[i].core->startedUp) _steps[i].core->Rewind();
    }
    _playhead = 0;
}

void SequenceCore::Rewind() {
    RewindSteps();
    _loop = 0;
    position = 0;
    complete = false;
}

// Moves within the current loop and brings the steps along, earliest first going forward, latest
// first going back. With steps at 0 to 1 and 1 to 3, a move from 0.5 to 1.5 sends the first to its
// end, then the second to 0.5.
void SequenceCore::MovePlayhead(double to) {
    const bool forward = to >= _playhead;
    const double from = _playhead;
    _playhead = to;
    const auto visit = [&](Step& s) {
        TweenCore& c = *s.core;
        const double local = std::clamp(to - s.start, 0.0, c.FullDuration());
        const bool reached = to + EPS >= s.start;
        if (forward) {
            if (!reached) return false; // steps are in start order: none further on is reached either
            if (!c.startedUp || local != c.position || !c.complete) c.Goto(local);
        } else if (dynamic_cast<CallbackCore*>(&c)) {
            // Goto would not fire a callback that is complete already, so a backward crossing
            // calls it directly. Clearing complete first lets the next forward pass fire it again.
            if (c.complete && !reached && from + EPS >= s.start) {
                c.complete = false;
                if (c.onComplete) c.onComplete();
            }
        } else if (c.startedUp && local != c.position) {
            c.Goto(local);
        }
        return true;
    };
    if (forward) {
        for (std::size_t i = 0; i < _steps.size() && !killed; ++i) {
            if (!visit(_steps[i])) break;
        }
    } else {
        for (std::size_t i = _steps.size(); i-- > 0 && !killed;)
            visit(_steps[i]);
    }
}

void SequenceCore::Advance(double elapsed, bool done) {
    if (duration <= 0) {
        MovePlayhead(0);
        return;
    }
    const int last = std::max(loops, 1) - 1;
    double reached = std::floor(elapsed / duration);
    if (!Infinite()) reached = std::min(reached, static_cast<double>(last));
    const int target = done ? last : static_cast<int>(reached);
    // Loops are closed one by one, so that steps a long frame jumps over still run. With duration
    // 2 and elapsed 5 from loop 0, two passes close loops 0 and 1, then the playhead goes to 1 in
    // loop 2.
    for (int guard = 0; _loop != target && !killed; ++guard) {
        if (guard == MAX_LOOPS_PER_UPDATE) {
            _loop = target;
            break;
        }
        if (_loop < target) {
            MovePlayhead(LoopForward(_loop) ? duration : 0);
            ++_loop;
            if (loopType == LoopType::Restart) RewindSteps();
        } else {
            // Backwards over a loop boundary: only a looping step inside a yoyo sequence gets here.
            MovePlayhead(LoopForward(_loop) ? 0 : duration);
            --_loop;
            // The previous loop is entered from its end, so the playhead is put there before
            // running back.
            if (loopType == LoopType::Restart) MovePlayhead(duration);
        }
    }
    if (killed) return;
    double local = done ? duration : elapsed - static_cast<double>(target) * duration;
    if (!LoopForward(_loop)) local = duration - local;
    MovePlayhead(std::clamp(local, 0.0, duration));
}

} // namespace engine::detail
