/*
 * Runs delayed calls on the engine's clock. Add files each call under its due time and a rising
 * sequence number, and RunDue walks them in that order, removing each call before running it.
 * Calls with an owner and calls without one are matched separately, so equal names do not clash.
 * Component's functions at the end forward to the current engine's scheduler with the component as
 * owner.
 */
#include "engine/Scheduler.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Scheduler::Scheduler(const Clock& clock) : _clock(clock) {}

void Scheduler::Add(const Component* owner, std::string name, float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    // A NaN or infinite delay counts as 0: a NaN due time would break the ordering of the keys,
    // and an infinite one would never come due.
    const double delay = std::isfinite(delaySeconds) ? Clock::Seconds(delaySeconds) : 0.0;
    Call call;
    call.owned = owner != nullptr;
    if (owner) call.owner = owner->Ref();
    call.name = std::move(name);
    call.frame = _clock.FrameCount();
    call.positiveDelay = delay > 0;
    call.fn = std::move(fn);
    // The sequence number keeps calls with the same due time in the order they were made, and lets
    // RunDue tell new calls from old ones.
    _calls.emplace(Key{_clock.Time() + delay, _nextSeq++}, std::move(call));
}

template <class Pred> void Scheduler::EraseIf(Pred pred) {
    for (auto it = _calls.begin(); it != _calls.end();) {
        it = pred(it->second) ? _calls.erase(it) : std::next(it);
    }
}

template <class Pred> bool Scheduler::AnyOf(Pred pred) const {
    for (const auto& [key, call] : _calls) {
        if (pred(call)) return true;
    }
    return false;
}

void Scheduler::Invoke(const Component& owner, std::string method, float delaySeconds, std::function<void()> fn) {
    Add(&owner, std::move(method), delaySeconds, std::move(fn));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    EraseIf([&](const Call& c) { return c.owned && c.owner.Get() == &owner && c.name == method; });
}

void Scheduler::CancelInvoke(const Component& owner) {
    EraseIf([&](const Call& c) { return c.owned && c.owner.Get() == &owner; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return AnyOf([&](const Call& c) { return c.owned && c.owner.Get() == &owner && c.name == method; });
}

void Scheduler::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    Add(nullptr, std::move(name), delaySeconds, std::move(fn));
}

void Scheduler::CancelInvoke(std::string_view name) {
    EraseIf([&](const Call& c) { return !c.owned && c.name == name; });
}

bool Scheduler::IsInvoking(std::string_view name) const {
    return AnyOf([&](const Call& c) { return !c.owned && c.name == name; });
}

void Scheduler::RunDue() {
    const double now = _clock.Time() + Clock::TIME_EPSILON;
    const std::uint64_t frame = _clock.FrameCount();
    const std::uint64_t passEnd = _nextSeq; // calls made from inside this pass wait for the next one
    // A call may schedule or cancel others, so start from the front again after each one.
    for (auto it = _calls.begin(); it != _calls.end() && it->first.due <= now;) {
        Call& call = it->second;
        // A call with a positive delay never runs in the frame that made it: made in frame 10, it
        // waits for frame 11 even if the epsilon already makes it due.
        if (it->first.seq >= passEnd || (call.positiveDelay && call.frame >= frame)) {
            ++it;
            continue;
        }
        const Component* owner = call.owner.Get();
        // A call whose owner is gone, or whose owner's node is being destroyed, is dropped without
        // running.
        if (call.owned && (!owner || (owner->GetNode() && IsBeingDestroyed(*owner->GetNode())))) {
            it = _calls.erase(it);
            continue;
        }
        // The function is moved out and its entry erased first, because fn may cancel calls and so
        // erase this very entry. IsInvoking therefore no longer counts the call while it runs.
        std::function<void()> fn = std::move(call.fn);
        _calls.erase(it);
        fn();
        it = _calls.begin();
    }
}

// --- Component's scheduled calls ---

namespace {

// Only Invoke comes through here and warns when no engine runs; cancelling or asking then has
// nothing to act on and stays silent.
Scheduler* SchedulerFor(const Component& c, std::string_view method, const char* what) {
    if (Engine* engine = Engine::Current()) return &engine->GetScheduler();
    const Node* node = c.GetNode();
    Log::Warning(std::string(what) + "(\"" + std::string(method) + "\") on " +
                 (node ? node->Path() : std::string("a component without a node")) + ": no engine is running");
    return nullptr;
}

} // namespace

void Component::Invoke(const std::string& method, float delaySeconds, std::function<void()> fn) {
    if (Scheduler* s = SchedulerFor(*this, method, "Invoke")) s->Invoke(*this, method, delaySeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& method) {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().CancelInvoke(*this, method);
}

void Component::CancelInvoke() {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().CancelInvoke(*this);
}

bool Component::IsInvoking(const std::string& method) const {
    Engine* engine = Engine::Current();
    return engine && engine->GetScheduler().IsInvoking(*this, method);
}

} // namespace engine
