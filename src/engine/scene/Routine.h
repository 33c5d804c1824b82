#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/WeakRef.h"

namespace engine {

class Component;
class RoutineRunner;

// Timed routines: C++20 coroutines stepped by the frame loop.
//
//   Routine TopLayer::DelayMethod(float waitTime, std::function<void()> action) {
//       co_await WaitForSeconds(waitTime);
//       action();
//   }
//   StartRoutine("DelayMethod", DelayMethod(1.5f, [this] { ShowOpening(); }));
//
// A routine runs at once, inside StartRoutine, up to its first co_await; from then on the frame loop resumes
// it when what it waits for has come:
//   co_await NextFrame();            the routine pass of the next frame
//   co_await WaitForSeconds(s);      the first routine pass whose clock time is >= now + s (at least the next
//                                    frame); "now" is the clock time of the frame the wait began in
//   co_await EndOfFrame();           this frame's end-of-frame pass (after tweens, before destruction), or
//                                    the next frame's when the wait begins in or after that pass
//   co_await WaitUntil(pred);        the first routine pass at which pred() is true; no wait at all when it
//                                    is true already. This is the generic wait: an HTTP request is awaited
//                                    as WaitUntil([&] { return req->IsDone(); })
//   co_await WaitWhile(pred);        the same with the condition negated
//   co_await OtherRoutine(...);      runs that routine as a step of this one; this one goes on, in the same
//                                    frame, when it ends
// A routine started for a component stops, and is destroyed without being resumed again, when the
// component's node is deactivated or destroyed or the component is removed. This is checked before every
// resumption, so a node hidden and shown again between two resumptions keeps its routines. Disabling the
// component alone does not stop it. Objects a routine captures by reference must
// outlive it: capture the component (this) or values.

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame, Condition };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    bool stamped = false; // the runner has filled in when the wait began
    double seconds = 0;
    double until = 0;
    std::uint64_t frame = 0;
    FrameStage stage = FrameStage::Idle;
    std::function<bool()> predicate;
    bool resumeWhen = true;
};

} // namespace detail

/// The return type of a timed routine. Owns the coroutine until it is handed to a runner (or awaited).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineWait wait;
        Handle parent; // the routine awaiting this one
        Handle child;  // the routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            [[nodiscard]] bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool Valid() const { return static_cast<bool>(_handle); }
    [[nodiscard]] bool Done() const { return !_handle || _handle.done(); }
    /// Gives up ownership of the coroutine (the runner takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    struct Awaiter;
    /// Awaiting a routine runs it as a nested step of the awaiting one.
    Awaiter operator co_await() && noexcept;

private:
    Handle _handle;
};

struct Routine::Awaiter {
    Routine routine;
    [[nodiscard]] bool await_ready() noexcept { return routine.Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

/// co_await NextFrame(): resume in the next frame's routine pass.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await EndOfFrame(): resume after the tweens of this frame (see above).
struct EndOfFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await WaitForSeconds(s): resume once s seconds of game time have passed (at least one frame).
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(Clock::Seconds(seconds)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    double _seconds;
};

/// Waits for a condition to take a value; checked at once, then in every routine pass.
class WaitCondition {
public:
    WaitCondition(std::function<bool()> predicate, bool resumeWhen)
        : _predicate(std::move(predicate)), _resumeWhen(resumeWhen) {}
    [[nodiscard]] bool await_ready() const { return !_predicate || _predicate() == _resumeWhen; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
    bool _resumeWhen;
};

/// co_await WaitUntil(pred): resume at the first routine pass where pred() holds.
struct WaitUntil : WaitCondition {
    explicit WaitUntil(std::function<bool()> predicate) : WaitCondition(std::move(predicate), true) {}
};

/// co_await WaitWhile(pred): resume at the first routine pass where pred() no longer holds.
struct WaitWhile : WaitCondition {
    explicit WaitWhile(std::function<bool()> predicate) : WaitCondition(std::move(predicate), false) {}
};

/// A checked reference to a started routine; stale (not running) once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Stops the routine (it is never resumed again). A routine that stops itself ends at its next co_await.
    void Stop() const;
    [[nodiscard]] bool operator==(const RoutineHandle& o) const { return _id == o._id && _runner == o._runner; }

private:
    friend class RoutineRunner;
    RoutineHandle(WeakRef<RoutineRunner> runner, std::uint64_t id) : _runner(std::move(runner)), _id(id) {}
    WeakRef<RoutineRunner> _runner;
    std::uint64_t _id = 0;
};

/// Runs the routines of one engine: the frame loop's routine pass and end-of-frame pass. Components reach it
/// through Component::StartRoutine / StopRoutine / StopAllRoutines; engine code may start global routines
/// (with no component, stopped only by name, handle or Clear).
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    /// Starts a routine for a component; refused (with a warning, empty handle) when its node is inactive or
    /// out of the live tree. Several routines of one name may run at once.
    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    /// Starts a global routine.
    RoutineHandle Start(std::string name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    /// Stops global routines of that name.
    void Stop(std::string_view name);
    void Stop(const RoutineHandle& handle);
    [[nodiscard]] bool IsRunning(const RoutineHandle& handle) const;
    [[nodiscard]] bool IsRunning(const Component& owner, std::string_view name) const;

    /// The routine pass: resumes every routine whose wait is over, in the order they were started.
    void RunPass();
    /// The end-of-frame pass: resumes the routines waiting for the end of this frame.
    void RunEndOfFrame();
    [[nodiscard]] std::size_t Count() const;
    /// The clock time the earliest routine is due to go on at: a routine waiting for seconds at the end of
    /// its wait, any other (next frame, end of frame, a condition) at once; infinity when none runs.
    [[nodiscard]] double NextDue() const;
    /// Destroys every routine; later starts are refused (the engine is shutting down).
    void Shutdown();

private:
    friend class RoutineHandle;
    struct Entry {
        std::uint64_t id = 0;
        std::string name;
        bool owned = false;
        WeakRef<Component> owner;
        Routine::Handle root;
        bool running = false;
        bool stopped = false;
    };
    enum class Pass { Routines, EndOfFrame };

    const Clock& _clock;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::uint64_t, Entry*> _byId;
    std::uint64_t _nextId = 1;
    bool _shutDown = false;
    LifeToken<RoutineRunner> _life{this};

    RoutineHandle Add(Component* owner, std::string name, Routine routine);
    void Resume(Entry& e);
    void Kill(Entry& e);
    void Stamp(detail::RoutineWait& wait) const;
    [[nodiscard]] bool Ready(detail::RoutineWait& wait, Pass pass) const;
    [[nodiscard]] static bool OwnerAlive(const Entry& e);
    [[nodiscard]] std::string Describe(const Entry& e) const;
    void RunPass(Pass pass);
    void Compact();
    template <class Pred> void StopIf(Pred pred);
};

} // namespace engine
