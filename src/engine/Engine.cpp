#include "engine/Engine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Engine::Engine(ClockMode mode)
    : _clock(mode), _scheduler(_clock), _routines(_clock), _tweens(&_clock), _scene(std::make_unique<Node>("")) {
    if (mode == ClockMode::Real) _random.Seed(std::random_device{}());
    _scene->MakeWorldRoot(this, this);
    // What the rooms below the world reach through it without its header.
    Provide<Input>(&_input);
    Provide<TweenManager>(&_tweens);
    Provide<AppLifecycle>(&_lifecycle);
}

WorldBase* AsWorldBase(Engine* world) { return world; }

Engine::~Engine() {
    // Routines go first (their locals may point into the scene); the scene's OnDisable/OnDestroy calls still
    // find this engine and may cancel calls and kill tweens; whatever they schedule is dropped.
    _routines.Shutdown();
    _scene->FlushDestroyed();
    // Taken out first, so that lookups from the destroyed components see no scene rather than a dying one.
    std::unique_ptr<Node> scene = std::move(_scene);
    scene.reset();
    _tweens.Clear();
    _scheduler.Clear();
}

void Engine::RunFrame() { Frame(0, false); }

void Engine::RunFrame(double seconds) { Frame(seconds, true); }

void Engine::RunStage(FrameStage stage, const StageHook& hook) {
    _clock.SetStage(stage);
    if (hook) hook();
}

void Engine::Frame(double seconds, bool fixed) {
    if (InFrame()) {
        Log::Error("Engine: RunFrame called from inside a frame; ignored");
        return;
    }
    const LogLines::Capture capture(_log);
    if (fixed) {
        _clock.BeginFrame(seconds);
    } else {
        _clock.BeginFrame();
    }
    // The order of one frame; see Engine.h. Do not reorder: the game's timings rest on it.
    RunStage(FrameStage::Input, _inputStage);       // 1. input events, pointer dispatch
    RunStage(FrameStage::Services, _servicesStage); // 2. HTTP poll, audio update
    _clock.SetStage(FrameStage::Update);            // 3. Start (first time), then Update
    _scene->UpdateTree();
    _clock.SetStage(FrameStage::Routines); // 4. routines
    _routines.RunPass();
    _clock.SetStage(FrameStage::Scheduled); // 5. scheduled calls whose time has come
    _scheduler.RunDue();
    _clock.SetStage(FrameStage::Tweens); // 6. tweens
    _tweens.Update();
    _clock.SetStage(FrameStage::EndOfFrame); // 7. routines waiting for the end of the frame
    _routines.RunEndOfFrame();
    _clock.SetStage(FrameStage::Destroy); // 8. deferred destruction
    _scene->FlushDestroyed();
    RunStage(FrameStage::Render, _renderStage); // 9. render
    _clock.SetStage(FrameStage::Idle);
    _lifecycle.EndFrame(); // 10. a quit asked for during the frame
    Log::Flush();
}

double Engine::SecondsUntilDue() const {
    if (_tweens.ActiveCount() > 0) return 0;
    return std::max(0.0, std::min(_scheduler.NextDue(), _routines.NextDue()) - _clock.Time());
}

void Engine::RunFor(double seconds) {
    const double end = _clock.Time() + seconds;
    while (_clock.Time() + Clock::TIME_EPSILON < end)
        RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = _clock.Time() + maxSeconds;
    while (!done()) {
        if (_clock.Time() + Clock::TIME_EPSILON >= end) return false;
        RunFrame();
    }
    return true;
}

} // namespace engine
