#include "engine/platform/AppLifecycle.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct State {
    bool paused = false;
    bool quit = false;
    WeakRef<Node> scene;
    bool sceneSet = false;
    Listeners<bool> pauseListeners;
    Listeners<> quitListeners;
};

State& S() {
    static State state;
    return state;
}

Node* SceneRoot() {
    if (S().sceneSet) return S().scene.Get();
    Engine* engine = Engine::Current();
    return engine ? engine->SceneOrNull() : nullptr;
}

// Handlers are collected first and held weakly: a handler may destroy or deactivate others.
template <class F> void NotifyScene(F call) {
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

} // namespace

void AppLifecycle::Pause() {
    if (S().paused || S().quit) return;
    S().paused = true;
    Log::Info("app paused");
    Input::CancelPointer();
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationPause(true); });
    S().pauseListeners.Notify(true);
}

void AppLifecycle::Resume() {
    if (!S().paused || S().quit) return;
    S().paused = false;
    Log::Info("app resumed");
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationPause(false); });
    S().pauseListeners.Notify(false);
}

void AppLifecycle::Quit() {
    if (S().quit) return;
    S().quit = true;
    Log::Info("app quitting");
    NotifyScene([](IApplicationPauseHandler& h) { h.OnApplicationQuit(); });
    S().quitListeners.Notify();
}

bool AppLifecycle::IsPaused() { return S().paused; }
bool AppLifecycle::QuitRequested() { return S().quit; }
Listeners<bool>& AppLifecycle::PauseListeners() { return S().pauseListeners; }
Listeners<>& AppLifecycle::QuitListeners() { return S().quitListeners; }

void AppLifecycle::SetScene(Node* root) {
    S().scene = root ? root->Ref() : WeakRef<Node>{};
    S().sceneSet = root != nullptr;
}

void AppLifecycle::Reset() { S() = State{}; }

} // namespace engine
