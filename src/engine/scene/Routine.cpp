/*
 * Steps coroutines from the frame loop and keeps track of which ones are still alive. A started
 * routine becomes an entry in a list and an id index, runs at once to its first wait, and is then
 * polled by the routine and end-of-frame passes. The await functions merely write a wait record
 * into the coroutine's promise; the runner stamps it with the clock and later decides whether it
 * is over. Nested routines form a chain of parent and child links, and the innermost one carries
 * the current wait. Killing destroys the coroutine at once but leaves its entry in the list until
 * the list is compacted, so loops by index stay valid.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

// --- Routine ---

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight back to the one awaiting it, in the same frame.
    if (Handle parent = h.promise().parent) {
        // Unlinked before the parent goes on, so that Leaf stops at the parent and does not walk
        // into a finished coroutine whose frame the awaiter is about to free.
        parent.promise().child = {};
        return parent;
    }
    // A root has no parent: control returns to the resume() call in RoutineRunner::Resume. The
    // frame stays suspended at its end, so done() and the stored error can still be read.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Links both ways: parent lets the final awaiter return here, child lets Leaf find the innermost
// routine. Returning the child's handle starts it within the same resume() call.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle awaiting) noexcept {
    Handle child = routine._handle;
    child.promise().parent = awaiting;
    awaiting.promise().child = child;
    return child;
}

// An exception from a nested routine surfaces at the co_await that ran it, where the awaiting
// routine may catch it; uncaught, it climbs to the root and is logged by Resume.
void Routine::Awaiter::await_resume() {
    if (routine._handle && routine._handle.promise().error) std::rethrow_exception(routine._handle.promise().error);
}

// --- waits: they only record what they wait for; the runner notes when the wait began ---

namespace {

void SetWait(Routine::Handle h, detail::WaitKind kind, double seconds = 0, std::function<bool()> predicate = {},
             bool resumeWhen = true) {
    detail::RoutineWait& w = h.promise().wait;
    // Clears the old stamp too; otherwise Stamp would return early and keep the start time of the
    // previous wait.
    w = {};
    w.kind = kind;
    w.seconds = seconds;
    w.predicate = std::move(predicate);
    w.resumeWhen = resumeWhen;
}

} // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, detail::WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, detail::WaitKind::EndOfFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::Seconds, _seconds);
}
void WaitCondition::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, detail::WaitKind::Condition, 0, std::move(_predicate), _resumeWhen);
}

// --- RoutineHandle ---

bool RoutineHandle::IsRunning() const {
    RoutineRunner* runner = _runner.Get();
    return runner && runner->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (RoutineRunner* runner = _runner.Get()) runner->Stop(*this);
}

// --- RoutineRunner ---

namespace {

Routine::Handle Leaf(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

} // namespace

RoutineRunner::RoutineRunner(const Clock& clock) : _clock(clock) {}

RoutineRunner::~RoutineRunner() { Shutdown(); }

RoutineHandle RoutineRunner::Start(Component& owner, std::string name, Routine routine) {
    const Node* node = owner.GetNode();
    // The same test as OwnerAlive. On refusal the routine is destroyed without having run, since
    // coroutines begin suspended.
    if (!node || !node->IsLive() || !node->ActiveInHierarchy()) {
        Log::Warning("StartRoutine(\"" + name + "\") on " +
                     (node ? node->Path() : std::string("a component without a node")) +
                     ": the node is not active; the routine is not started");
        return {};
    }
    return Add(&owner, std::move(name), std::move(routine));
}

RoutineHandle RoutineRunner::Start(std::string name, Routine routine) {
    return Add(nullptr, std::move(name), std::move(routine));
}

RoutineHandle RoutineRunner::Add(Component* owner, std::string name, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    if (_shutDown) {
        Log::Warning("StartRoutine(\"" + name + "\"): the engine is shutting down; the routine is not started");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.id = _nextId++;
    e.name = std::move(name);
    // Tells a global routine from one whose component is gone: the weak reference is null in both
    // cases.
    e.owned = owner != nullptr;
    if (owner) e.owner = owner->Ref();
    e.root = routine.Release();
    // Registered before the first resume, because the body may stop itself or start other
    // routines. The entry is held by pointer, so e stays valid when the list grows.
    _byId[e.id] = &e;
    _entries.push_back(std::move(entry));
    RoutineHandle handle(_life.Ref(), e.id);
    Resume(e); // up to its first wait, as a game engine starts a coroutine
    return handle;
}

void RoutineRunner::Resume(Entry& e) {
    Routine::Handle leaf = Leaf(e.root);
    // Left as None if the body then awaits something that records no wait; Stamp turns that into a
    // wait for the next frame.
    leaf.promise().wait = {};
    // While this is set, Kill just marks the entry, since a coroutine must not be destroyed while
    // it executes.
    e.running = true;
    leaf.resume();
    e.running = false;
    if (e.root.done()) {
        if (std::exception_ptr error = e.root.promise().error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            Log::Error(Describe(e) + " failed: " + what + "; it is stopped");
        }
        Kill(e);
        return;
    }
    if (e.stopped) {
        Kill(e);
        return;
    }
    // Looks up the leaf again, as the step may have entered or left nested routines.
    Stamp(Leaf(e.root).promise().wait);
}

void RoutineRunner::Kill(Entry& e) {
    e.stopped = true;
    if (e.running || !e.root) return; // destroyed when it next suspends
    // Taken out of the entry before destroy(), so a destructor that stops this same routine finds
    // no root and returns. Nested routines go with the root, because each awaiter lives in its
    // parent's frame.
    Routine::Handle root = std::exchange(e.root, {});
    _byId.erase(e.id);
    root.destroy(); // locals' destructors may call back into the runner; the entry is already gone from the index
}

void RoutineRunner::Stamp(detail::RoutineWait& w) const {
    if (w.stamped) return;
    if (w.kind == detail::WaitKind::None) w.kind = detail::WaitKind::NextFrame; // awaited something else
    w.stamped = true;
    w.frame = _clock.FrameCount();
    w.stage = _clock.Stage();
    // A 1.5 second wait begun at clock time 10 is due at 11.5.
    w.until = _clock.Time() + w.seconds;
}

bool RoutineRunner::Ready(detail::RoutineWait& w, Pass pass) const {
    const std::uint64_t frame = _clock.FrameCount();
    if (pass == Pass::EndOfFrame) {
        // Suspended in or after this frame's end-of-frame pass: the next frame's.
        return w.kind == detail::WaitKind::EndOfFrame && (frame > w.frame || w.stage < FrameStage::EndOfFrame);
    }
    switch (w.kind) {
    case detail::WaitKind::NextFrame:
        return frame > w.frame;
    case detail::WaitKind::Seconds:
        // The frame test makes even a zero-second wait last until a later frame; the epsilon
        // absorbs rounding in the summed time.
        return frame > w.frame && _clock.Time() + Clock::TIME_EPSILON >= w.until;
    case detail::WaitKind::Condition:
        // Has no frame test, so a wait begun before this frame's routine pass can end in that
        // pass.
        return !w.predicate || w.predicate() == w.resumeWhen;
    case detail::WaitKind::EndOfFrame:
    case detail::WaitKind::None:
        break;
    }
    return false;
}

bool RoutineRunner::OwnerAlive(const Entry& e) {
    if (!e.owned) return true;
    const Component* c = e.owner.Get();
    const Node* node = c ? c->GetNode() : nullptr;
    return node && node->IsLive() && node->ActiveInHierarchy();
}

std::string RoutineRunner::Describe(const Entry& e) const {
    std::string text = "routine \"" + e.name + "\"";
    if (const Component* c = e.owner.Get()) {
        if (const Node* node = c->GetNode()) text += " of " + node->Path();
    }
    return text;
}

void RoutineRunner::RunPass() { RunPass(Pass::Routines); }
void RoutineRunner::RunEndOfFrame() { RunPass(Pass::EndOfFrame); }

void RoutineRunner::RunPass(Pass pass) {
    // Routines started during the pass have run up to their first wait already; they wait for the next pass.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (!e.root || e.stopped) continue;
        // Checked before Ready, so the predicate of a routine whose owner is gone is not called.
        if (!OwnerAlive(e)) {
            Kill(e);
            continue;
        }
        if (Ready(Leaf(e.root).promise().wait, pass)) Resume(e);
    }
    Compact();
}

void RoutineRunner::Compact() {
    // A routine stopped while it runs still has its root and is kept; Resume needs the entry once
    // it suspends.
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->root; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->root && !e->stopped; }));
}

double RoutineRunner::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : _entries) {
        if (!e->root || e->stopped) continue;
        const detail::RoutineWait& w = Leaf(e->root).promise().wait;
        // An unstamped wait belongs to a routine that is executing now, so it counts as due at
        // once. With waits ending at 11.5 and 12 the result is 11.5.
        if (w.kind != detail::WaitKind::Seconds || !w.stamped) return _clock.Time();
        due = std::min(due, w.until);
    }
    return due;
}

template <class Pred> void RoutineRunner::StopIf(Pred pred) {
    // Destroying a routine may stop others (its locals' destructors); walk by index and re-read the size.
    for (std::size_t i = 0; i < _entries.size(); ++i) { // NOLINT(modernize-loop-convert)
        Entry& e = *_entries[i];
        if (e.root && !e.stopped && pred(e)) Kill(e);
    }
}

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
    StopIf([&](const Entry& e) { return e.owned && e.owner.Get() == &owner && e.name == name; });
}

void RoutineRunner::StopAll(const Component& owner) {
    StopIf([&](const Entry& e) { return e.owned && e.owner.Get() == &owner; });
}

void RoutineRunner::Stop(std::string_view name) {
    StopIf([&](const Entry& e) { return !e.owned && e.name == name; });
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto it = _byId.find(handle._id);
    // Ids start at 1 in every runner, so the same id may exist in another one; the runner must
    // match as well. An empty handle has id 0, which is not found.
    if (it != _byId.end() && handle._runner.Get() == this) Kill(*it->second);
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const {
    if (handle._runner.Get() != this) return false;
    auto it = _byId.find(handle._id);
    // A routine that has stopped itself reports false here even while its body runs on to the next
    // co_await.
    return it != _byId.end() && !it->second->stopped;
}

bool RoutineRunner::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
        return e->root && !e->stopped && e->owned && e->owner.Get() == &owner && e->name == name;
    });
}

void RoutineRunner::Shutdown() {
    // Set first, so that destructors run by the stops below cannot add new routines.
    _shutDown = true;
    StopIf([](const Entry&) { return true; });
    Compact();
}

// --- Component's routines ---

RoutineHandle Component::StartRoutine(const std::string& name, Routine routine) {
    if (WorldBase* engine = GetWorldBase()) return engine->GetRoutines().Start(*this, name, std::move(routine));
    Log::Warning("StartRoutine(\"" + name + "\") on " + (GetNode() ? GetNode()->Path() : std::string("a component")) +
                 ": no engine is running; the routine is not started");
    return {};
}

void Component::StopRoutine(const std::string& name) {
    // Without a world this does nothing; a routine whose node has left the live tree is ended by
    // OwnerAlive in the next pass.
    if (WorldBase* engine = GetWorldBase()) engine->GetRoutines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    if (WorldBase* engine = GetWorldBase()) engine->GetRoutines().StopAll(*this);
}

} // namespace engine
