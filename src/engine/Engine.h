#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Component;
class Node;

/// One world: the running game's frame loop and everything that lives for a run. It owns the scene (the
/// world root: everything under it is live), the clock, the scheduled calls, the routines, the tweens, the
/// input state, the app lifecycle, the platform services, the singleton registry and the parts that upper
/// layers attach (the content document, the run state). A live node reaches its world through the tree
/// (Node::GetWorld); nothing reaches it through a process-wide static, so any number of worlds may exist
/// and be destroyed in any order.
///
/// One frame (RunFrame), always in this order:
///   1. input stage hook (events, pointer dispatch)
///   2. services stage hook (HTTP poll, audio)
///   3. Start, then Update, of every active and enabled component of the scene
///   4. routines
///   5. scheduled calls whose time has come
///   6. tweens
///   7. routines waiting for the end of the frame
///   8. destruction of the nodes marked for it
///   9. render stage hook
///  10. the shutdown, when the platform asked for it during the frame (AppLifecycle::RequestQuit)
/// The game's timings depend on this order (a scheduled call sees what Update did in the same frame; a
/// sequence's callback runs after the scheduled calls), so it does not change.
class Engine final : public WorldBase {
public:
    using StageHook = std::function<void()>;

    explicit Engine(ClockMode mode = ClockMode::Virtual);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The world root. It has no name, so node paths read from its children ("Canvas/TopLayer/btn_start").
    [[nodiscard]] Node& Scene() { return *_scene; }
    /// The scene, or null while the engine is tearing it down (OnDestroy calls of its components).
    [[nodiscard]] Node* SceneOrNull() override { return _scene.get(); }
    [[nodiscard]] Clock& GetClock() override { return _clock; }
    [[nodiscard]] Scheduler& GetScheduler() override { return _scheduler; }
    [[nodiscard]] RoutineRunner& GetRoutines() override { return _routines; }
    [[nodiscard]] TweenManager& GetTweens() { return _tweens; }
    [[nodiscard]] Input& GetInput() { return _input; }
    [[nodiscard]] AppLifecycle& GetLifecycle() { return _lifecycle; }
    [[nodiscard]] Services& GetServices() override { return _services; }
    /// The shared random generator: fixed-seeded on the virtual clock, seeded from the device on the real one.
    [[nodiscard]] Random& GetRandom() override { return _random; }
    /// The log lines written during this world's frames (and under a LogLines::Capture of it), not another's.
    [[nodiscard]] LogLines& GetLog() override { return _log; }

    // --- parts of the world that upper layers attach, one per type ---
    /// Makes a part of type T that the world owns (destroyed after the scene); an existing one is replaced.
    template <class T, class... Args> T& Own(Args&&... args) {
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& part = *owned;
        _owned[std::type_index(typeid(T))] = std::move(owned);
        _parts[std::type_index(typeid(T))] = &part;
        return part;
    }
    /// Registers a part owned elsewhere, usually an interface an upper layer implements (null removes it).
    /// The owner removes it before it goes away.
    template <class T> void Provide(T* part) {
        if (part) {
            _parts[std::type_index(typeid(T))] = part;
        } else {
            _parts.erase(std::type_index(typeid(T)));
        }
    }
    [[nodiscard]] WeakRef<Component>& SingletonSlot(std::type_index type) override { return _singletons[type]; }

    void SetInputStage(StageHook hook) { _inputStage = std::move(hook); }
    void SetServicesStage(StageHook hook) { _servicesStage = std::move(hook); }
    void SetRenderStage(StageHook hook) { _renderStage = std::move(hook); }

    /// Runs one frame of the clock's own length (the virtual step, or the real time since the last frame).
    void RunFrame() override;
    /// Runs one frame that lasts exactly `seconds`.
    void RunFrame(double seconds) override;
    /// Runs frames until `seconds` of game time have passed (60 frames for 1 s on the virtual clock).
    void RunFor(double seconds);
    /// Runs frames until done() holds (checked before each frame) or maxSeconds of game time have passed;
    /// returns whether done() held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) override;
    /// Seconds from now until the next frame has something to do of its own: a call or a routine due, a tween
    /// playing (at once); infinity when nothing is waiting. Input and what Update does are not counted.
    [[nodiscard]] double SecondsUntilDue() const;
    [[nodiscard]] bool InFrame() const { return _clock.Stage() != FrameStage::Idle; }

private:
    // Declared first so that they outlive the scene: components may read them while they are destroyed.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _owned;
    std::unordered_map<std::type_index, void*> _parts;
    std::unordered_map<std::type_index, WeakRef<Component>> _singletons;
    LogLines _log;
    Services _services;
    Clock _clock;
    Scheduler _scheduler;
    RoutineRunner _routines;
    TweenManager _tweens;
    Input _input;
    AppLifecycle _lifecycle{*this};
    Random _random;
    std::unique_ptr<Node> _scene;
    StageHook _inputStage;
    StageHook _servicesStage;
    StageHook _renderStage;

    [[nodiscard]] void* PartOf(std::type_index type) const override {
        auto it = _parts.find(type);
        return it == _parts.end() ? nullptr : it->second;
    }
    void Frame(double seconds, bool fixed);
    void RunStage(FrameStage stage, const StageHook& hook);
};

} // namespace engine
