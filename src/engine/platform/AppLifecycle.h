#pragma once

#include "engine/scene/Listeners.h"

namespace engine {

class WorldBase;
class Node;

/// Implemented by components that react to the app going to the background and coming back, and to
/// its shutdown. Every active and enabled component of the scene that implements it is called; nothing
/// needs registering.
class IApplicationPauseHandler {
public:
    virtual ~IApplicationPauseHandler() = default;
    /// true when the app goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void OnApplicationQuit() {}
};

/// The app's lifecycle: window focus loss or minimising is the pause, regaining it the resume, closing
/// the window the shutdown. The platform layer and scripts call the same three entries. A pause while
/// paused, or a resume while running, is ignored, so focus loss followed by minimising pauses once.
/// Pausing cancels a held touch.
class AppLifecycle {
public:
    /// The lifecycle of one world: its scene's handlers are called, its input's held touch is cancelled.
    explicit AppLifecycle(WorldBase& world) : _world(world) {}
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    void Pause();
    void Resume();
    /// Calls the quit handlers once and raises QuitRequested; the main loop ends the run.
    void Quit();
    /// A quit that arrives with a frame's input (a closed window, SIGTERM): the frame runs to its end first and
    /// the world's frame loop then calls Quit, so what the frame records is in the final save and nothing is
    /// recorded after it. QuitRequested holds from now on.
    void RequestQuit();
    /// The end of a frame: the quit it asked for, if any.
    void EndFrame();
    [[nodiscard]] bool IsPaused() const { return _paused; }
    [[nodiscard]] bool QuitRequested() const { return _quit || _quitAsked; }
    /// Callbacks after the scene's handlers: true on pause, false on resume.
    Listeners<bool>& PauseListeners() { return _pauseListeners; }
    Listeners<>& QuitListeners() { return _quitListeners; }
    /// The tree whose components are called; the world's scene when not set.
    void SetScene(Node* root);
    /// Forgets state and listeners (a new run in the same world).
    void Reset();

private:
    WorldBase& _world;
    bool _paused = false;
    bool _quit = false;
    bool _quitAsked = false;
    WeakRef<Node> _scene;
    bool _sceneSet = false;
    Listeners<bool> _pauseListeners;
    Listeners<> _quitListeners;

    [[nodiscard]] Node* SceneRoot() const;
    template <class F> void NotifyScene(F call);
};

} // namespace engine
