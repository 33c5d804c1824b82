/*
 * Keeps the paused and quit flags and passes each change on, first to the handlers found in the
 * scene tree, then to the registered listeners. Flags change before anyone is called, so a handler
 * that repeats the same call returns at once. RequestQuit only sets a flag, which EndFrame turns
 * into the real Quit.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Node* AppLifecycle::SceneRoot() const {
    // A scene that was set and then destroyed gives null here, not the world's own scene.
    if (_sceneSet) return _scene.Get();
    return _world.SceneOrNull();
}

// Handlers are collected first and held weakly: a handler may destroy or deactivate others.
template <class F> void AppLifecycle::NotifyScene(F call) {
    Node* root = SceneRoot();
    if (!root) return;
    std::vector<IApplicationPauseHandler*> found;
    root->GetComponentsInChildren(found);
    std::vector<WeakRef<Component>> handlers;
    for (IApplicationPauseHandler* h : found) {
        if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) handlers.push_back(c->Ref());
    }
    for (const WeakRef<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<IApplicationPauseHandler*>(c));
    }
}

void AppLifecycle::Pause() {
    // Once a quit is requested, pauses and resumes are dropped.
    if (_paused || QuitRequested()) return;
    _paused = true;
    Log::Info("app paused");
    if (Input* input = _world.Part<Input>()) input->CancelPointer();
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationPause(true); });
    _pauseListeners.Notify(true);
}

void AppLifecycle::Resume() {
    if (!_paused || QuitRequested()) return;
    _paused = false;
    Log::Info("app resumed");
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationPause(false); });
    _pauseListeners.Notify(false);
}

void AppLifecycle::Quit() {
    if (_quit) return;
    _quit = true;
    // QuitRequested stays true through _quit.
    _quitAsked = false;
    Log::Info("app quitting");
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationQuit(); });
    _quitListeners.Notify();
}

void AppLifecycle::RequestQuit() {
    if (!_quit) _quitAsked = true;
}

void AppLifecycle::EndFrame() {
    if (_quitAsked) Quit();
}

void AppLifecycle::SetScene(Node* root) {
    _scene = root ? root->Ref() : WeakRef<Node>{};
    // Passing null goes back to the world's scene.
    _sceneSet = root != nullptr;
}

void AppLifecycle::Reset() {
    _paused = _quit = _quitAsked = _sceneSet = false;
    _scene = {};
    _pauseListeners.Clear();
    _quitListeners.Clear();
}

} // namespace engine
