/*
 * Implements the handles through which callers steer tweens and sequences, and the factories that
 * make them. A handle holds no tween: each call looks its core up again in the manager by slot and
 * generation, and does nothing when the lookup fails. Changes to timing and start or end values
 * must come before the start, and Configurable and Editable enforce that. A factory fills in a
 * core completely, then passes ownership to the manager through Adopt, which returns the handle.
 */
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Climbs through the parents, because a step its sequence has not reached yet is still fixed once
// that sequence is running. The position test also catches a tween that is still waiting out its
// delay.
bool StartedOrInStartedSequence(const detail::TweenCore& core) {
    for (const detail::TweenCore* c = &core; c; c = c->parent) {
        if (c->startedUp || c->position > 0) return true;
    }
    return false;
}

void Refuse(const char* what, const char* why) {
    Log::Warning(std::string("Tween.") + what + ": " + why + "; ignored");
}

} // namespace

// --- TweenRef ---

detail::TweenCore* TweenRef::Core() const {
    // A handle may outlive its manager, so the weak reference is checked before the slot is looked
    // up.
    TweenManager* manager = _manager.Get();
    return manager ? manager->Resolve(_slot, _generation) : nullptr;
}

// Null has two causes: a stale handle, which stays silent, and a started tween, which logs a
// warning naming `what`. Callers just return in both cases.
detail::TweenCore* TweenRef::Configurable(const char* what) const {
    detail::TweenCore* core = Core();
    if (!core) return nullptr;
    if (StartedOrInStartedSequence(*core)) {
        Refuse(what, "the tween has started");
        return nullptr;
    }
    return core;
}

bool TweenRef::IsActive() const { return Core() != nullptr; }

float TweenRef::Duration() const {
    const detail::TweenCore* core = Core();
    return core ? static_cast<float>(core->duration) : 0.0f;
}

float TweenRef::Elapsed() const {
    const detail::TweenCore* core = Core();
    return core ? static_cast<float>(core->position) : 0.0f;
}

void TweenRef::Kill(bool complete) const {
    // The manager needs no null check of its own here: Core() returns a core only when the manager
    // is alive.
    if (detail::TweenCore* core = Core()) _manager.Get()->Kill(*core, complete);
}

void TweenRef::Complete() const { Kill(true); }

void TweenRef::DoSetEase(Ease ease, EaseParams params) const {
    detail::TweenCore* core = Configurable("SetEase");
    if (!core) return;
    if (core->IsSequence()) {
        Refuse("SetEase", "a sequence plays its steps at their own eases");
        return;
    }
    core->ease = ease;
    core->easeParams = params;
}

void TweenRef::DoSetLoops(int loops, LoopType type) const {
    detail::TweenCore* core = Configurable("SetLoops");
    if (!core) return;
    // Configurable lets a step through while its sequence has not started, so steps have to be
    // refused separately here.
    if (core->parent) {
        Refuse("SetLoops", "the tween is inside a sequence; set its loops before adding it");
        return;
    }
    // Zero loops would mean no play at all, so 0 counts as 1. Negative counts are stored as they
    // are and mean endless.
    core->loops = loops == 0 ? 1 : loops;
    core->loopType = type;
}

void TweenRef::DoSetDelay(float seconds) const {
    detail::TweenCore* core = Configurable("SetDelay");
    if (!core) return;
    if (core->parent) {
        Refuse("SetDelay", "the tween is inside a sequence; set its delay before adding it");
        return;
    }
    core->delay = Clock::Seconds(seconds);
}

void TweenRef::DoSetRelative(bool relative) const {
    // Unlike loops and delay, this may still be changed on a step inside a sequence that has not
    // started.
    if (detail::TweenCore* core = Configurable("SetRelative")) core->relative = relative;
}

void TweenRef::DoFrom() const {
    if (detail::TweenCore* core = Configurable("From")) core->from = true;
}

// Uses Core() rather than Configurable(), as the callback setters below do, so the target can be
// changed while the tween plays.
void TweenRef::DoSetTarget(const Node& node) const {
    if (detail::TweenCore* core = Core()) {
        // The flag is kept beside the weak reference because an empty reference alone could not
        // tell "never had a target" from "the target is gone".
        core->hasTarget = true;
        core->target = node.Ref();
    }
}

void TweenRef::DoOnUpdate(std::function<void()> fn) const {
    // Each kind of callback has a single place, so a second call replaces the first function.
    if (detail::TweenCore* core = Core()) core->onUpdate = std::move(fn);
}

void TweenRef::DoOnComplete(std::function<void()> fn) const {
    if (detail::TweenCore* core = Core()) core->onComplete = std::move(fn);
}

void TweenRef::DoOnKill(std::function<void()> fn) const {
    if (detail::TweenCore* core = Core()) core->onKill = std::move(fn);
}

// --- Sequence ---

detail::SequenceCore* Sequence::Editable(const char* what) const {
    // The cast is unchecked and relies on a Sequence handle referring only to a sequence core. A
    // null core stays null.
    auto* core = static_cast<detail::SequenceCore*>(Core());
    if (!core) return nullptr;
    // Stricter than Configurable: a sequence already nested in another is refused even before
    // either has started.
    if (StartedOrInStartedSequence(*core) || core->parent) {
        Log::Warning(std::string("Sequence.") + what + ": the sequence has started or is inside another; ignored");
        return nullptr;
    }
    return core;
}

// The shared path of everything that puts a tween into a sequence. Mode 0 appends, 1 joins and any
// other value inserts at `at`, which the first two ignore. Whatever the outcome, the sequence
// itself is returned so that a call chain goes on.
Sequence& Sequence::Place(const char* what, const TweenRef& tween, int mode, double at) {
    detail::SequenceCore* sequence = Editable(what);
    if (!sequence) return *this;
    detail::TweenCore* step = tween.Core();
    // Both handles must come from one manager, since a sequence and its steps are run together.
    if (!step || tween._manager.Get() != _manager.Get()) {
        Log::Warning(std::string("Sequence.") + what + ": the tween is gone or belongs to another engine; not added");
        return *this;
    }
    // Nest has to accept the step before it gets a place on the timeline; when it refuses, nothing
    // is placed.
    if (!_manager.Get()->Nest(*sequence, *step, what)) return *this;
    switch (mode) {
    case 0:
        sequence->Append(step);
        break;
    case 1:
        sequence->Join(step);
        break;
    default:
        sequence->Insert(at, step);
        break;
    }
    return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) { return Place("Append", tween, 0, 0); }
Sequence& Sequence::Join(const TweenRef& tween) { return Place("Join", tween, 1, 0); }
Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    return Place("Insert", tween, 2, Clock::Seconds(atSeconds));
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceCore* sequence = Editable("AppendInterval")) sequence->AppendInterval(Clock::Seconds(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (detail::SequenceCore* sequence = Editable("PrependInterval"))
        sequence->PrependInterval(Clock::Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    detail::SequenceCore* sequence = Editable("AppendCallback");
    // The current end becomes a fixed insertion time: in a sequence 1.5 s long the callback goes
    // in at 1.5. When Editable has refused, InsertCallback is skipped, which avoids a second
    // warning.
    return sequence ? InsertCallback(static_cast<float>(sequence->duration), std::move(fn)) : *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    detail::SequenceCore* sequence = Editable("InsertCallback");
    // Checked before Adopt although Place checks again: otherwise a refused call would leave the
    // adopted callback behind as a tween of its own, outside any sequence.
    if (!sequence) return *this;
    auto callback = std::make_unique<detail::CallbackCore>();
    // The function travels as the core's onComplete, which lets a callback be placed like any
    // other step.
    callback->onComplete = std::move(fn);
    Tween step = _manager.Get()->Adopt(std::move(callback));
    return Place("InsertCallback", step, 2, Clock::Seconds(atSeconds));
}

// --- a tree's tweens ---

TweenManager& Tweens(Node& node) {
    WorldBase* world = node.GetWorldBase();
    // A node without a world and a world without a TweenManager both fall back to the node's
    // detached manager, so callers get a usable reference either way. Place refuses to mix tweens
    // from two managers.
    if (TweenManager* tweens = world ? world->Part<TweenManager>() : nullptr) return *tweens;
    return node.DetachedTweens();
}

// --- factories ---

namespace {

// Common last step of the value factories. The getter is only stored, not called, so the start
// value is not fixed here. An empty target with hasTarget false means a tween bound to no node.
template <class T>
Tween MakeValue(TweenManager& tweens, const WeakRef<Node>& target, bool hasTarget, std::function<T()> getter,
                std::function<void(const T&)> setter, T endValue, float duration) {
    auto core = std::make_unique<detail::ValueCore<T>>();
    core->duration = Clock::Seconds(duration);
    core->hasTarget = hasTarget;
    core->target = target;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    return tweens.Adopt(std::move(core));
}

// Built piece by piece: GCC 12 sees a false overrun (-Warray-bounds) in `std::string(what) + "..."` inlined
// with a literal.
std::string Joined(std::string_view what, std::string_view why) {
    std::string text;
    text.reserve(what.size() + why.size());
    text.append(what);
    text.append(why);
    return text;
}

// Node tweens capture the node itself: a core never calls its functions once its target is gone.
template <class T, class Get, class Set>
Tween MakeNodeTween(const char* what, Node* node, Get get, Set set, T endValue, float duration) {
    // Must come before Tweens(*node), which dereferences the pointer. The empty handle returned
    // makes chained setters do nothing, so callers need no check.
    if (!node) {
        Log::Warning(Joined(what, ": no node; no tween made"));
        return {};
    }
    return MakeValue<T>(
        Tweens(*node), node->Ref(), true, [node, get] { return get(*node); },
        [node, set](const T& v) { set(*node, v); }, endValue, duration);
}

// A tween of one field of the node's rect transform, reached through `field`.
template <class T, class Field>
Tween MakeFieldTween(const char* what, Node* node, Field field, T endValue, float duration) {
    // `field` is called afresh for every read and write instead of keeping a reference, so the
    // field's address may change between updates.
    return MakeNodeTween<T>(
        what, node, [field](Node& n) { return field(n); }, [field](Node& n, const T& v) { field(n) = v; }, endValue,
        duration);
}

// For callers whose getter and setter take no node: they reach the value through their own
// captures, and the target only decides the manager and the lifetime.
template <class T, class Get, class Set>
Tween MakeTargeted(const char* what, const WeakRef<Node>& target, Get getter, Set setter, T endValue, float duration) {
    if (!target.Get()) {
        Log::Warning(Joined(what, ": the target node is gone; no tween made"));
        return {};
    }
    return MakeValue<T>(Tweens(*target.Get()), target, true, std::move(getter), std::move(setter), endValue, duration);
}

} // namespace

Tween ScaleTo(Node* node, float scale, float duration) { return ScaleTo(node, Vec3{scale, scale, scale}, duration); }

Tween ScaleTo(Node* node, Vec3 scale, float duration) {
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the assignment in MakeFieldTween would not reach the node.
    return MakeFieldTween<Vec3>(
        "ScaleTo", node, [](Node& n) -> Vec3& { return n.Rect().localScale; }, scale, duration);
}

// Writes x alone, so it can run beside a ScaleYTo on the same node; a whole-vector ScaleTo would
// overwrite both.
Tween ScaleXTo(Node* node, float x, float duration) {
    return MakeFieldTween<float>(
        "ScaleXTo", node, [](Node& n) -> float& { return n.Rect().localScale.x; }, x, duration);
}

Tween ScaleYTo(Node* node, float y, float duration) {
    return MakeFieldTween<float>(
        "ScaleYTo", node, [](Node& n) -> float& { return n.Rect().localScale.y; }, y, duration);
}

Tween MoveTo(Node* node, Vec2 anchoredPosition, float duration) {
    return MakeFieldTween<Vec2>(
        "MoveTo", node, [](Node& n) -> Vec2& { return n.Rect().anchoredPosition; }, anchoredPosition, duration);
}

Tween MoveXTo(Node* node, float x, float duration) {
    return MakeFieldTween<float>(
        "MoveXTo", node, [](Node& n) -> float& { return n.Rect().anchoredPosition.x; }, x, duration);
}

Tween MoveYTo(Node* node, float y, float duration) {
    return MakeFieldTween<float>(
        "MoveYTo", node, [](Node& n) -> float& { return n.Rect().anchoredPosition.y; }, y, duration);
}

Tween MoveWorldTo(Node* node, Vec2 worldPosition, float duration) {
    // World position is reached through a getter and a setter rather than a field reference, so
    // this goes to MakeNodeTween directly.
    return MakeNodeTween<Vec2>(
        "MoveWorldTo", node, [](Node& n) { return n.WorldPosition(); },
        [](Node& n, const Vec2& v) { n.SetWorldPosition(v); }, worldPosition, duration);
}

Tween RotateTo(Node* node, float degrees, float duration) {
    return MakeFieldTween<float>(
        "RotateTo", node, [](Node& n) -> float& { return n.Rect().localRotationZ; }, degrees, duration);
}

Tween ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    if (!node) {
        Log::Warning("ShakePosition: no node; no tween made");
        return {};
    }
    TweenManager& tweens = Tweens(*node);
    auto core = std::make_unique<detail::ShakeCore>();
    core->duration = Clock::Seconds(duration);
    // Set before Adopt, so that a SetEase chained onto the returned handle still takes precedence.
    core->ease = Ease::Linear;
    core->hasTarget = true;
    core->target = node->Ref();
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    // Drawn once when the shake is made and kept in the core, which is why the manager is looked
    // up before the core is filled in.
    core->seed = tweens.NextShakeSeed();
    return tweens.Adopt(std::move(core));
}

Tween To(TweenManager& tweens, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
    // With hasTarget false the empty reference is not mistaken for a dead target, and no node's
    // end stops this tween.
    return MakeValue<float>(tweens, {}, false, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const WeakRef<Node>& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
    return MakeTargeted<float>("To", target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const WeakRef<Node>& target, std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
         Vec2 endValue, float duration) {
    return MakeTargeted<Vec2>("To", target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const WeakRef<Node>& target, std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
         Vec3 endValue, float duration) {
    return MakeTargeted<Vec3>("To", target, std::move(getter), std::move(setter), endValue, duration);
}

// The same as To for a number, except that a warning names FadeTo. The alpha is passed on as
// given, with no clamping here.
Tween FadeTo(const WeakRef<Node>& target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
             float alpha, float duration) {
    return MakeTargeted<float>("FadeTo", target, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween ColorTo(const WeakRef<Node>& target, std::function<Color()> getColor, std::function<void(const Color&)> setColor,
              Color color, float duration) {
    return MakeTargeted<Color>("ColorTo", target, std::move(getColor), std::move(setColor), color, duration);
}

} // namespace engine
