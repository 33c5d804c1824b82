/*
 * Keeps callbacks in a map ordered by due time and then by sequence number, and fires from the
 * front those that have come due. Calls made for a component are also listed in an index by
 * component address, so the two containers must change together: Add and Erase do that for single
 * calls, and Clear empties both. RunDue takes a call out of the map before running it, which lets
 * the callback schedule and cancel freely. The Component methods at the end forward to the
 * scheduler of the component's world.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Scheduler::Scheduler(const Clock& clock) : _clock(clock) {}

// An empty function is dropped here, so RunDue can call what it finds without a check. A name
// already pending is not replaced: both calls stay and both fire.
void Scheduler::Add(const Component* owner, std::string name, float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    // A NaN due time would compare false against every key and break the map's ordering, and a
    // positive infinite one would never come due, so both count as no delay.
    const double delay = std::isfinite(delaySeconds) ? Clock::Seconds(delaySeconds) : 0.0;
    // The sequence number makes each key unique, so two calls due at the same moment both get a
    // place in the map and fire in the order they were made.
    const Key key{_clock.Time() + delay, _nextSeq++};
    Call call;
    call.ownerKey = owner;
    if (owner) {
        call.owner = owner->Ref();
        _byOwner[owner].push_back(key);
    }
    call.name = std::move(name);
    call.frame = _clock.FrameCount();
    // Together with the frame number this lets RunDue hold back a call whose delay is so short
    // that the epsilon would make it due in the frame it was made.
    call.positiveDelay = delay > 0;
    call.fn = std::move(fn);
    _calls.emplace(key, std::move(call));
}

// The index entry goes first, because finding it needs the key that the map's erase destroys.
// Returns the iterator after the erased call, so loops can go on from it.
Scheduler::Calls::iterator Scheduler::Erase(Calls::iterator it) {
    if (const Component* owner = it->second.ownerKey) {
        auto entry = _byOwner.find(owner);
        if (entry != _byOwner.end()) {
            std::erase_if(entry->second, [&](const Key& k) { return k.seq == it->first.seq; });
            // An empty list is dropped with its address, so the index holds only components that
            // still have calls in the map.
            if (entry->second.empty()) _byOwner.erase(entry);
        }
    }
    return _calls.erase(it);
}

template <class Pred> void Scheduler::EraseOwned(const Component& owner, Pred pred) {
    auto entry = _byOwner.find(&owner);
    if (entry == _byOwner.end()) return;
    const std::vector<Key> keys = entry->second; // Erase edits the index
    for (const Key& key : keys) {
        auto it = _calls.find(key);
        if (it == _calls.end()) continue;
        // A call left by a component that lived at the same address before goes too.
        if (it->second.owner.Get() != &owner || pred(it->second)) Erase(it);
    }
}

// Unlike EraseOwned, this passes over a call left by an earlier component at the same address: it
// is not reported as pending for the new one.
template <class Pred> bool Scheduler::AnyOwned(const Component& owner, Pred pred) const {
    auto entry = _byOwner.find(&owner);
    if (entry == _byOwner.end()) return false;
    for (const Key& key : entry->second) {
        auto it = _calls.find(key);
        if (it != _calls.end() && it->second.owner.Get() == &owner && pred(it->second)) return true;
    }
    return false;
}

// Global calls are not in the index, so this walks the whole map.
template <class Pred> void Scheduler::EraseGlobal(Pred pred) {
    for (auto it = _calls.begin(); it != _calls.end();) {
        it = !it->second.ownerKey && pred(it->second) ? Erase(it) : std::next(it);
    }
}

void Scheduler::Invoke(const Component& owner, std::string method, float delaySeconds, std::function<void()> fn) {
    Add(&owner, std::move(method), delaySeconds, std::move(fn));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    EraseOwned(owner, [&](const Call& c) { return c.name == method; });
}

void Scheduler::CancelInvoke(const Component& owner) {
    EraseOwned(owner, [](const Call&) { return true; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return AnyOwned(owner, [&](const Call& c) { return c.name == method; });
}

void Scheduler::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    Add(nullptr, std::move(name), delaySeconds, std::move(fn));
}

void Scheduler::CancelInvoke(std::string_view name) {
    EraseGlobal([&](const Call& c) { return c.name == name; });
}

bool Scheduler::IsInvoking(std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const auto& entry) { return !entry.second.ownerKey && entry.second.name == name; });
}

void Scheduler::Clear() {
    _calls.clear();
    _byOwner.clear();
}

double Scheduler::NextDue() const {
    return _calls.empty() ? std::numeric_limits<double>::infinity() : _calls.begin()->first.due;
}

void Scheduler::RunDue() {
    const double now = _clock.Time() + Clock::TIME_EPSILON;
    const std::uint64_t frame = _clock.FrameCount();
    const std::uint64_t passEnd = _nextSeq; // calls made from inside this pass wait for the next one
    // A call may schedule or cancel others, so start from the front again after each one.
    for (auto it = _calls.begin(); it != _calls.end() && it->first.due <= now;) {
        Call& call = it->second;
        // Skips instead of stopping, since a later key may still be allowed to fire. A call made
        // by a callback with delay 0 gets a sequence number of at least passEnd and stays in the
        // map for the next pass.
        if (it->first.seq >= passEnd || (call.positiveDelay && call.frame >= frame)) {
            ++it;
            continue;
        }
        const Component* owner = call.owner.Get();
        // A set ownerKey with an empty reference means the component is gone. A global call has a
        // null ownerKey and passes this test.
        if (call.ownerKey && (!owner || (owner->GetNode() && IsBeingDestroyed(*owner->GetNode())))) {
            it = Erase(it);
            continue;
        }
        // Moved out before the erase, so the function outlives its map entry while it runs, even
        // if it cancels its own name or clears the scheduler. The reference `call` must not be
        // used after the erase.
        std::function<void()> fn = std::move(call.fn);
        Erase(it);
        fn();
        // The callback may have erased whatever an iterator pointed at. Starting over still ends:
        // fired calls are gone and new ones are held back by passEnd.
        it = _calls.begin();
    }
}

// --- Component's scheduled calls ---

namespace {

Scheduler* SchedulerFor(const Component& c, std::string_view method, const char* what) {
    if (WorldBase* engine = c.GetWorldBase()) return &engine->GetScheduler();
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
    if (WorldBase* engine = GetWorldBase()) engine->GetScheduler().CancelInvoke(*this, method);
}

// Silent without a world, unlike Invoke: a cancel that finds no scheduler has nothing to remove.
void Component::CancelInvoke() {
    if (WorldBase* engine = GetWorldBase()) engine->GetScheduler().CancelInvoke(*this);
}

bool Component::IsInvoking(const std::string& method) const {
    WorldBase* engine = GetWorldBase();
    return engine && engine->GetScheduler().IsInvoking(*this, method);
}

} // namespace engine
