#pragma once

#include "engine/scene/Listeners.h"

namespace engine {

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
    AppLifecycle() = delete;

    static void Pause();
    static void Resume();
    /// Calls the quit handlers once and raises QuitRequested; the main loop ends the run.
    static void Quit();

    [[nodiscard]] static bool IsPaused();
    [[nodiscard]] static bool QuitRequested();

    /// Callbacks after the scene's handlers: true on pause, false on resume.
    static Listeners<bool>& PauseListeners();
    static Listeners<>& QuitListeners();

    /// The tree whose components are called; the current engine's scene when not set.
    static void SetScene(Node* root);
    /// Forgets state and listeners (tests, a new run).
    static void Reset();
};

} // namespace engine
