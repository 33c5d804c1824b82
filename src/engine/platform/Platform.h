#pragma once

#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class AppLifecycle;
class Input;
class WorldBase;
class PointerDispatcher;

/// SDL start-up and the event pump. Headless runs use SDL's dummy video and audio drivers, so they
/// need no display and no sound device; a windowed run without a display fails with advice instead
/// of crashing.
class Platform {
public:
    /// Exit code of a windowed run that found no display.
    static constexpr int NO_DISPLAY_EXIT_CODE = 3;

    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Starts SDL video, events and timers (and audio when a device is there; the audio player reports
    /// its absence). False with the reason in Error() when video cannot start.
    bool Init(bool headless);
    /// Init, printing the reason and how to run headless to standard error on failure. Returns 0, or
    /// NO_DISPLAY_EXIT_CODE for main to return.
    int InitOrExplain(bool headless, const char* program);

    [[nodiscard]] bool Headless() const { return _headless; }
    [[nodiscard]] bool Started() const { return _started; }
    [[nodiscard]] const std::string& Error() const { return _error; }

    /// Sees every event first (window resizes for the window); returns true to consume it.
    void SetEventHook(std::function<bool(const SDL_Event&)> hook) { _hook = std::move(hook); }

    /// Drains SDL's queue: window focus, minimise and close go to AppLifecycle, the pointer leaving the
    /// window and mouse and key events to Input. The input stage runs it before Input::BeginFrame.
    void PumpEvents();
    /// One event, as PumpEvents handles it.
    void HandleEvent(const SDL_Event& event);

    /// The engine's input stage: pump the events (when started), apply the frame's input, dispatch the
    /// pointer events to the engine's scene. Install it with Engine::SetInputStage.
    [[nodiscard]] std::function<void()> InputStage(WorldBase& engine, PointerDispatcher& dispatcher);
    /// The world whose input and lifecycle the events go to (InputStage sets it); events without one are dropped.
    void SetWorld(WorldBase* world) { _world = world; }

private:
    WorldBase* _world = nullptr;

    [[nodiscard]] AppLifecycle* Lifecycle() const;
    [[nodiscard]] Input* WorldInput() const;
    bool _headless = false;
    bool _started = false;
    std::string _error;
    std::function<bool(const SDL_Event&)> _hook;
};

} // namespace engine
