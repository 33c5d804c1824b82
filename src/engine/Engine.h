#pragma once

#include <functional>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Node;

/// The running game's frame loop. Owns the scene (the world root: everything under it is live), the clock,
/// the scheduled calls, the routines and the tweens. One engine is current at a time: the most recently
/// made one still alive; components and tween factories reach it through Current().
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
/// The game's timings depend on this order (a scheduled call sees what Update did in the same frame; a
/// sequence's callback runs after the scheduled calls), so it does not change.
class Engine {
public:
    using StageHook = std::function<void()>;

    explicit Engine(ClockMode mode = ClockMode::Virtual);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine, or null when none is running.
    [[nodiscard]] static Engine* Current();

    /// The world root. It has no name, so node paths read from its children ("Canvas/TopLayer/btn_start").
    [[nodiscard]] Node& Scene() { return *_scene; }
    /// The scene, or null while the engine is tearing it down (OnDestroy calls of its components).
    [[nodiscard]] Node* SceneOrNull() { return _scene.get(); }
    [[nodiscard]] Clock& GetClock() { return _clock; }
    [[nodiscard]] Scheduler& GetScheduler() { return _scheduler; }
    [[nodiscard]] RoutineRunner& GetRoutines() { return _routines; }
    [[nodiscard]] TweenManager& GetTweens() { return _tweens; }
    /// Fixed-seeded on the virtual clock, seeded from the device on the real one.
    [[nodiscard]] Random& GetRandom() { return _random; }

    void SetInputStage(StageHook hook) { _inputStage = std::move(hook); }
    void SetServicesStage(StageHook hook) { _servicesStage = std::move(hook); }
    void SetRenderStage(StageHook hook) { _renderStage = std::move(hook); }

    /// Runs one frame of the clock's own length (the virtual step, or the real time since the last frame).
    void RunFrame();
    /// Runs one frame that lasts exactly `seconds`.
    void RunFrame(double seconds);
    /// Runs frames until `seconds` of game time have passed (60 frames for 1 s on the virtual clock).
    void RunFor(double seconds);
    /// Runs frames until done() holds (checked before each frame) or maxSeconds of game time have passed;
    /// returns whether done() held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    [[nodiscard]] bool InFrame() const { return _clock.Stage() != FrameStage::Idle; }

private:
    Clock _clock;
    Scheduler _scheduler;
    RoutineRunner _routines;
    TweenManager _tweens;
    Random _random;
    std::unique_ptr<Node> _scene;
    StageHook _inputStage;
    StageHook _servicesStage;
    StageHook _renderStage;
    Engine* _previous = nullptr;

    void Frame(double seconds, bool fixed);
    void RunStage(FrameStage stage, const StageHook& hook);
};

/// True when the node or one of its ancestors is marked for destruction at the end of the frame: timers
/// and tweens treat it as gone already.
[[nodiscard]] bool IsBeingDestroyed(const Node& node);

} // namespace engine
