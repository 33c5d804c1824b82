#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/WeakRef.h"

namespace engine {

class Clock;
class Component;

/// Calls scheduled under a name, fired by the frame loop's scheduled-call stage.
///
/// Timing: a call made with delay d during a frame whose clock time is t fires on the first frame whose time
/// is >= t + d (to within Clock::TIME_EPSILON), and never in the frame it was made when d > 0. A call with
/// d <= 0 made before the stage fires in the same frame; one made while the stage runs (from another call)
/// waits for the next frame. Calls due in the same frame fire in due-time order, then in the order they were
/// made.
///
/// A call made for a component is held through a checked reference: it is dropped once the component is gone
/// (its node destroyed or marked for destruction, or the component removed). It still fires while the node is
/// inactive or the component disabled. Several calls of the same name may be pending; cancelling a name
/// cancels all of them. Global calls (no component) serve engine code.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- for a component (Component::Invoke and friends call these) ---
    void Invoke(const Component& owner, std::string method, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(const Component& owner, std::string_view method);
    void CancelInvoke(const Component& owner);
    [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view method) const;

    // --- global ---
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    /// Fires every call whose time has come. The frame loop runs it once per frame.
    void RunDue();
    /// Calls waiting, including those of components that are gone and not yet swept.
    [[nodiscard]] std::size_t PendingCount() const { return _calls.size(); }
    /// The clock time the earliest pending call is due at; infinity when none is pending.
    [[nodiscard]] double NextDue() const;
    /// Drops every pending call without running it.
    void Clear();

private:
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
    };
    struct Call {
        const Component* ownerKey = nullptr; // for the index only, never followed; null for a global call
        WeakRef<Component> owner;
        std::string name;
        std::uint64_t frame = 0; // frame it was made in
        bool positiveDelay = false;
        std::function<void()> fn;
    };

    const Clock& _clock;
    using Calls = std::map<Key, Call>;
    Calls _calls;
    // The calls of each component, so that its queries and cancels do not scan every pending call.
    std::unordered_map<const Component*, std::vector<Key>> _byOwner;
    std::uint64_t _nextSeq = 0;

    void Add(const Component* owner, std::string name, float delaySeconds, std::function<void()> fn);
    Calls::iterator Erase(Calls::iterator it);
    template <class Pred> void EraseOwned(const Component& owner, Pred pred);
    template <class Pred> [[nodiscard]] bool AnyOwned(const Component& owner, Pred pred) const;
    template <class Pred> void EraseGlobal(Pred pred);
};

} // namespace engine
