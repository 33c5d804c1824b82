#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Clock;
class Node;

/// Owns and advances every tween of one engine (its tween stage). Reached as Tweens(); the factories of
/// Tween.h add to it. See Tween.h for the semantics.
class TweenManager {
public:
    /// `clock` gives the time tweens are made at and advance to; a manager without one never advances.
    explicit TweenManager(const Clock* clock);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    /// A new, empty sequence; it plays from the next tween update, so it is built in the same expression.
    [[nodiscard]] engine::Sequence Sequence();

    /// The tween stage: advances every playing tween to the clock's time, in the order they were made.
    void Update();

    /// Kills (or completes) every top-level tween made for that node; returns how many.
    int KillTweensOf(const Node& target, bool complete = false);
    [[nodiscard]] bool IsTweening(const Node& target) const;
    void KillAll(bool complete = false);
    /// Top-level tweens and sequences still playing.
    [[nodiscard]] std::size_t ActiveCount() const;
    /// Drops every tween without any callback (shutdown).
    void Clear();
    /// Shakes draw their strokes from a generator seeded here (fixed by default, so runs repeat).
    void SetShakeSeed(std::uint32_t seed) { _random.seed(seed); }

    // --- building blocks for the factories ---

    /// Takes a new core and plays it from the next update; returns its handle.
    Tween Adopt(std::unique_ptr<detail::TweenCore> core);
    [[nodiscard]] std::uint32_t NextShakeSeed() { return static_cast<std::uint32_t>(_random()); }
    /// The live core a handle names, or null when it is stale.
    [[nodiscard]] detail::TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    /// Kill / Complete on a handle.
    void Kill(detail::TweenCore& core, bool complete);
    /// Nests a free tween in a sequence; false (with a warning naming `what`) when it cannot be.
    bool Nest(detail::SequenceCore& sequence, detail::TweenCore& step, const char* what);

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<detail::TweenCore> core;
    };

    const Clock* _clock;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<detail::TweenCore*> _playing; // top level, in the order made; killed or nested ones are swept
    std::minstd_rand _random{20240601u};
    LifeToken<TweenManager> _life{this};

    [[nodiscard]] double Now() const;
    std::pair<std::uint32_t, std::uint32_t> Store(std::unique_ptr<detail::TweenCore> core);
    void Free(detail::TweenCore& core);
    void Finish(detail::TweenCore& core);
    void Sweep();
};

} // namespace engine
