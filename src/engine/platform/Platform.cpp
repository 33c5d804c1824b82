#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/World.h"

namespace engine {

Platform::~Platform() {
    if (_started) SDL_Quit();
}

bool Platform::Init(bool headless) {
    _headless = headless;
    if (headless) {
        // Never touch a display or a sound card, whatever the environment says.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        _error = SDL_GetError();
        return false;
    }
    _started = true;
    if (!headless) {
        // Without a display SDL falls back to a driver that draws nowhere; a window nobody sees is no
        // window, unless that driver was asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (SDL_GetNumVideoDisplays() < 1 || (invisible && (!asked || !*asked))) {
            _error = "no display found";
            SDL_Quit();
            _started = false;
            return false;
        }
    }
    // SDL's audio is left to the audio player, which starts it beside the frames (probing a sound server or
    // card can take longer than a first frame) and reports a failure once.
    return true;
}

int Platform::InitOrExplain(bool headless, const char* program) {
    if (Init(headless)) return 0;
    std::fprintf(stderr,
                 "%s: cannot open a window: %s\n"
                 "To run without a display, use --headless, for example:\n"
                 "  %s --headless --script FILE\n"
                 "  %s --headless --seconds 10 --screenshot shot.png\n",
                 program, _error.c_str(), program, program);
    return NO_DISPLAY_EXIT_CODE;
}

void Platform::PumpEvents() {
    if (!_started) return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

std::function<void()> Platform::InputStage(WorldBase& engine, PointerDispatcher& dispatcher) {
    _world = &engine;
    return [this, &engine, &dispatcher] {
        PumpEvents();
        Input* input = engine.Part<Input>();
        if (!input) return;
        input->BeginFrame();
        dispatcher.ProcessFrame(engine.SceneOrNull(), *input);
    };
}

AppLifecycle* Platform::Lifecycle() const { return _world ? _world->Part<AppLifecycle>() : nullptr; }

Input* Platform::WorldInput() const { return _world ? _world->Part<Input>() : nullptr; }

void Platform::HandleEvent(const SDL_Event& event) {
    if (_hook && _hook(event)) return;
    if (!_world) return;
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->RequestQuit();
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->Pause();
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->Resume();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->Pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->Resume();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (AppLifecycle* lifecycle = Lifecycle()) lifecycle->RequestQuit();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (Input* input = WorldInput()) input->PointerLeft();
            break;
        default:
            break;
        }
        return;
    default:
        if (Input* input = WorldInput()) input->HandleSdlEvent(event);
        return;
    }
}

} // namespace engine
