#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

// The tween library: the game's only animation system.
//
//   ScaleTo(plate, 1.2f, 0.5f).SetEase(Ease::OutBack);
//   Tweens().Sequence()           // inside a component: its world's tweens
//       .Append(ScaleTo(node, 1.2f, 0.5f))
//       .AppendInterval(1)
//       .AppendCallback([this] { ShowQuestion(); })
//       .SetTarget(*GetNode());
//
// A factory makes a tween that plays by itself, from the next tween update on (the tween stage of the frame,
// Engine.h); appending it to a sequence hands it to the sequence instead. Values a tween starts from are read
// when it starts (after its delay), not when it is made.
//
// Time: a tween advances by the clock time since the frame it was made in, so a tween made during a frame
// shows its start values in that frame's tween update and reaches its end `duration` seconds of clock time
// later, like a scheduled call of the same delay. A tween of duration 0 completes on the next tween update.
//
// Handles (Tween, Sequence) are checked references, safe to keep: once the tween has completed or been
// killed the handle is stale, IsActive() is false and every call on it does nothing.
//
// Targets: a node tween holds its node through a checked reference and dies silently with it (from the
// update after the node is marked for destruction): no update, complete or kill callback runs for a tween
// whose target is gone. Give a sequence whose callbacks use a
// component the component's node as target (SetTarget) for the same guarantee. Tweens keep running on
// inactive nodes. Tweens().KillTweensOf(node) kills the tweens made for a node (not the steps of sequences).
//
// Sequences: Append puts a step at the current end, Join at the start of the step added last, Insert at a
// given time; intervals and callbacks go the same way. Steps are started as the playhead reaches them, in
// time order then in the order they were added, and time left over from one step carries into the next,
// so "scale over 0.5 s, wait 1 s, callback" calls back exactly 1.5 s after the sequence starts. A sequence
// can be changed only before it starts, and a tween inside one is controlled by it (Kill, Complete and loop
// or delay changes on it are refused with a warning). A step cannot loop forever (it plays once). In a yoyo
// pass callbacks fire again as the playhead crosses them backwards.
//
// Loops: SetLoops(n, Restart) replays from the start values; Yoyo plays every other loop backwards, so an
// even count ends where it started. n = -1 loops forever.
//
// Ends: Complete() jumps to the end values (an endless tween finishes its current loop), runs OnComplete,
// then OnKill. Kill() stops where it is and runs OnKill only; Kill(true) is Complete().
namespace engine {

class Node;
class TweenManager;

/// What every handle can do.
class TweenRef {
public:
    TweenRef() = default;

    /// Made, and neither completed nor killed (a step of a sequence is active as long as its sequence).
    [[nodiscard]] bool IsActive() const;
    /// Seconds of one loop; 0 on a stale handle.
    [[nodiscard]] float Duration() const;
    /// Seconds played so far, delay included; 0 on a stale handle.
    [[nodiscard]] float Elapsed() const;
    void Kill(bool complete = false) const;
    void Complete() const;
    [[nodiscard]] bool operator==(const TweenRef& o) const {
        return _slot == o._slot && _generation == o._generation && _manager == o._manager;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenRef(WeakRef<TweenManager> manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(std::move(manager)), _slot(slot), _generation(generation) {}

    [[nodiscard]] detail::TweenCore* Core() const;
    /// The core when it may still be set up (not started, not inside a started sequence); else logs `what`.
    [[nodiscard]] detail::TweenCore* Configurable(const char* what) const;
    void DoSetEase(Ease ease, EaseParams params) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetDelay(float seconds) const;
    void DoSetRelative(bool relative) const;
    void DoFrom() const;
    void DoSetTarget(const Node& node) const;
    void DoOnUpdate(std::function<void()> fn) const;
    void DoOnComplete(std::function<void()> fn) const;
    void DoOnKill(std::function<void()> fn) const;

    WeakRef<TweenManager> _manager;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// The setters, returning the handle's own type so that a call chain keeps its type.
template <class Self> class TweenControls : public TweenRef {
public:
    Self& SetEase(Ease ease) {
        DoSetEase(ease, {});
        return Me();
    }
    /// amplitude: Back's overshoot, Elastic's amplitude, the number of flashes; period: Elastic's period.
    Self& SetEase(Ease ease, float amplitude, float period = std::numeric_limits<float>::quiet_NaN()) {
        DoSetEase(ease, {amplitude, period});
        return Me();
    }
    /// loops < 0: forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    /// Waits before it starts (once, not before every loop).
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    /// The value given is added to the start value (value tweens only).
    Self& SetRelative(bool relative = true) {
        DoSetRelative(relative);
        return Me();
    }
    /// Plays from the value given to the value found at start (value tweens only).
    Self& From() {
        DoFrom();
        return Me();
    }
    /// The tween dies with this node.
    Self& SetTarget(const Node& node) {
        DoSetTarget(node);
        return Me();
    }
    /// After every update while it plays.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return Me();
    }
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return Me();
    }
    /// When it goes away, completed or killed (not when its target dies).
    Self& OnKill(std::function<void()> fn) {
        DoOnKill(std::move(fn));
        return Me();
    }

protected:
    using TweenRef::TweenRef;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

/// A handle to one tween.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    using TweenControls<Tween>::TweenControls;
};

/// A handle to a sequence (made by Tweens().Sequence()).
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(const TweenRef& tween);
    /// At the start time of the step, interval or callback added last.
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    /// Shifts everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenManager;
    using TweenControls<Sequence>::TweenControls;
    [[nodiscard]] detail::SequenceCore* Editable(const char* what) const;
    Sequence& Place(const char* what, const TweenRef& tween, int mode, double at);
};

/// The tweens of the node's world (inside a component, its own Tweens() says the same); a tree outside any
/// world gets a manager that never runs.
[[nodiscard]] TweenManager& Tweens(Node& node);

// --- node tweens (nothing is made, with a warning, for a null node) ---

/// Local scale to (s, s, s).
Tween ScaleTo(Node* node, float scale, float duration);
Tween ScaleTo(Node* node, Vec3 scale, float duration);
Tween ScaleXTo(Node* node, float x, float duration);
Tween ScaleYTo(Node* node, float y, float duration);
/// Anchored position (the local position of a rect).
Tween MoveTo(Node* node, Vec2 anchoredPosition, float duration);
Tween MoveXTo(Node* node, float x, float duration);
Tween MoveYTo(Node* node, float y, float duration);
/// Position in root space (the canvas).
Tween MoveWorldTo(Node* node, Vec2 worldPosition, float duration);
/// Rotation about z, in degrees; the angle is interpolated as a number (90 to -90 turns through 0).
Tween RotateTo(Node* node, float degrees, float duration);
/// Shakes the anchored position and returns to it: `vibrato` strokes a second, each up to `strength` units
/// (shrinking to 0 with fadeOut) in a direction up to `randomness` degrees off the reverse of the last one.
/// Linear unless given an ease.
Tween ShakePosition(Node* node, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);

// --- value tweens through a getter and a setter ---

/// A plain number through its getter and setter, run by `tweens`. Without a target it lives until it ends;
/// the functions must stay valid.
Tween To(TweenManager& tweens, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
/// The same, dying with `target` (the functions may then refer to the target's components).
Tween To(const WeakRef<Node>& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
Tween To(const WeakRef<Node>& target, std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
         Vec2 endValue, float duration);
Tween To(const WeakRef<Node>& target, std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
         Vec3 endValue, float duration);
/// Alpha of an image, a text or a canvas group: widgets wrap this as their own fades.
Tween FadeTo(const WeakRef<Node>& target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
             float alpha, float duration);
Tween ColorTo(const WeakRef<Node>& target, std::function<Color()> getColor, std::function<void(const Color&)> setColor,
              Color color, float duration);

} // namespace engine

// Tweens(node) returns the manager: call sites include this header alone.
#include "engine/tween/TweenManager.h"
