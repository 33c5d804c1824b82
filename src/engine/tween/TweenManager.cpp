/*
 * Keeps tween cores in slots, moves the playing ones on to the clock's time and frees them once
 * they are done. A handle is a slot index plus a generation, and Resolve gives a core only while
 * both match. Update moves the top-level cores, and each sequence moves its own steps. Ending
 * takes two stages: a core is first marked killed, and the Sweep that closes Update frees it, so
 * it outlives the callback that killed it. The scene accessors choose which manager a node or
 * component uses.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

// The scene's accessors of tweens live here, with the type they hand out.

TweenManager& Node::DetachedTweens() {
    std::shared_ptr<TweenManager>& slot = DetachedTweensSlot();
    if (!slot) slot = std::make_shared<TweenManager>(nullptr);
    return *slot;
}

TweenManager& Component::Tweens() const {
    WorldBase* world = GetWorldBase();
    if (TweenManager* tweens = world ? world->Part<TweenManager>() : nullptr) return *tweens;
    if (_node) return _node->DetachedTweens();
    // Not on a node yet: nothing it makes can play, so it gets a manager of its own that never runs.
    if (!_orphanTweens) {
        // Logged once per component, as the manager made below is kept for later calls.
        Log::Error("Tweens() on a " + (ClassName().empty() ? std::string("component") : ClassName()) +
                   " that is on no node; its tweens never play");
        _orphanTweens = std::make_shared<TweenManager>(nullptr);
    }
    return *_orphanTweens;
}

TweenManager::TweenManager(const Clock* clock) : _clock(clock) {}

TweenManager::~TweenManager() { Clear(); }

double TweenManager::Now() const { return _clock ? _clock->Time() : 0.0; }

std::pair<std::uint32_t, std::uint32_t> TweenManager::Store(std::unique_ptr<detail::TweenCore> core) {
    std::uint32_t index;
    // A reused slot had its generation raised when it was emptied, so handles to its former tween
    // no longer resolve.
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    core->slot = index;
    core->generation = slot.generation;
    // Time counts from here: a tween made at 10 and updated at 10.25 advances by 0.25.
    core->lastTime = Now();
    _playing.push_back(core.get());
    slot.core = std::move(core);
    return {index, slot.generation};
}

Tween TweenManager::Adopt(std::unique_ptr<detail::TweenCore> core) {
    auto [index, generation] = Store(std::move(core));
    return {_life.Ref(), index, generation};
}

engine::Sequence TweenManager::Sequence() {
    auto [index, generation] = Store(std::make_unique<detail::SequenceCore>());
    return {_life.Ref(), index, generation};
}

detail::TweenCore* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    // A killed core stays in its slot until the sweep, yet handles already see it as gone.
    if (s.generation != generation || !s.core || s.core->killed) return nullptr;
    return s.core.get();
}

void TweenManager::Finish(detail::TweenCore& core) {
    // Set before onKill runs, so a Kill of the same tween from inside the callback returns at
    // once.
    core.killed = true;
    if (core.onKill && !core.TargetGone()) core.onKill();
}

void TweenManager::Kill(detail::TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.parent) {
        Log::Warning("Tween: a tween inside a sequence is controlled by its sequence; Kill/Complete ignored");
        return;
    }
    if (complete) {
        core.JumpToEnd();
        // Asked from one of its own callbacks: it completes when that returns, and the update sweeps it.
        if (core.Busy() || core.killed) return;
    }
    Finish(core);
}

// Only checks and warns; the step is not inserted here.
bool TweenManager::Nest(detail::SequenceCore& sequence, detail::TweenCore& step, const char* what) {
    const char* problem = nullptr;
    if (&step == &sequence) {
        problem = "a sequence cannot hold itself";
    } else if (step.parent) {
        problem = "the tween is in a sequence already";
    } else if (step.startedUp || step.position > 0) {
        problem = "the tween has started already";
    } else {
        // Sequences holding each other in a ring would make Free recurse without end, so the whole
        // chain of parents is searched.
        for (const detail::TweenCore* p = &sequence; p; p = p->parent) {
            if (p == &step) problem = "the sequence is inside that tween";
        }
    }
    if (problem) {
        Log::Warning(std::string("Sequence.") + what + ": " + problem + "; not added");
        return false;
    }
    if (step.loops < 0) Log::Warning(std::string("Sequence.") + what + ": a step cannot loop forever; it plays once");
    return true;
}

void TweenManager::Update() {
    const double now = Now();
    // Tweens made while this runs (in callbacks) start on the next update.
    const std::size_t count = _playing.size();
    // Kill only marks a core, which leaves the list in Sweep, so killing from a callback does not
    // shift the indexes here.
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *_playing[i];
        if (core.killed || core.parent) continue;
        if (core.TargetDoomed()) {
            core.killed = true; // dies with its target, silently
            continue;
        }
        const double dt = std::max(now - core.lastTime, 0.0);
        core.lastTime = now;
        core.Goto(core.position + dt);
        // A callback may have destroyed the node; the tween then ends without onKill, like one
        // found doomed above.
        if (!core.killed && core.TargetGone()) core.killed = true;
        if (!core.killed && core.complete) Finish(core);
    }
    Sweep();
}

void TweenManager::Free(detail::TweenCore& core) {
    if (auto* sequence = dynamic_cast<detail::SequenceCore*>(&core)) {
        // Steps have slots of their own and the sequence holds bare pointers to them, so they are
        // freed first, while its list can still be read.
        for (const auto& step : sequence->Steps())
            Free(*step.core);
    }
    Slot& slot = _slots[core.slot];
    ++slot.generation;
    _freeSlots.push_back(core.slot);
    slot.core.reset();
}

// Nested steps leave the list here but keep their slots until their sequence is freed. Freeing
// waits for erase_if to end, because a dead sequence takes its steps with it, and some may still
// be in the list being walked.
void TweenManager::Sweep() {
    std::vector<detail::TweenCore*> dead;
    std::erase_if(_playing, [&](detail::TweenCore* core) {
        if (core->killed && !core->parent) dead.push_back(core);
        return core->killed || core->parent;
    });
    for (detail::TweenCore* core : dead)
        Free(*core);
}

int TweenManager::KillTweensOf(const Node& target, bool complete) {
    int killed = 0;
    // Kill callbacks may make or kill tweens: walk by index over what was there.
    const std::size_t count = _playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *_playing[i];
        if (core.killed || core.parent || !core.hasTarget || core.target.Get() != &target) continue;
        Kill(core, complete);
        // Also counts a tween whose completion waits for its running callback to return.
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Node& target) const {
    return std::any_of(_playing.begin(), _playing.end(), [&](const detail::TweenCore* core) {
        // A step inside a sequence does not count, even while the sequence is moving this node
        // through it.
        return !core->killed && !core->parent && core->hasTarget && core->target.Get() == &target;
    });
}

void TweenManager::KillAll(bool complete) {
    const std::size_t count = _playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *_playing[i];
        if (!core.killed && !core.parent) Kill(core, complete);
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_playing.begin(), _playing.end(), [](const detail::TweenCore* c) {
        // A tween whose target is gone is left out even before the next update marks it killed.
        return !c->killed && !c->parent && !c->TargetGone();
    }));
}

void TweenManager::Clear() {
    // Destructors of captured state may make tweens again; they land in fresh slots.
    std::vector<std::unique_ptr<detail::TweenCore>> doomed;
    // Nested steps are caught here too, as each has its own slot, so sequences need no walk of
    // their own.
    for (Slot& slot : _slots) {
        if (!slot.core) continue;
        doomed.push_back(std::move(slot.core));
        ++slot.generation;
    }
    _playing.clear();
    _freeSlots.clear();
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        _freeSlots.push_back(i);
    doomed.clear();
}

} // namespace engine
