// The game in a browser page: the page's script passes the options (edition, content address, data folder),
// the browser drives the frames and tells when the page is hidden.
#include "app/Allocator.h"
#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Window.h"
#include "engine/script/Harness.h"
#include "engine/script/ScriptRunner.h"
#include "sdk/StandInSettings.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

void Frame(void* data) {
    auto* app = static_cast<GameApp*>(data);
    engine::AppLifecycle& lifecycle = app->GetEngine().GetLifecycle();
    if (lifecycle.QuitRequested()) {
        app->Shutdown();
        emscripten_cancel_main_loop();
        return;
    }
    app->GetEngine().RunFrame();
}

// A hidden page gets no more frames until it is shown, so the pause (and the save it writes) happens here and
// not on a frame that may never come; the page stores what was written as it is written.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    engine::AppLifecycle& lifecycle = static_cast<GameApp*>(data)->GetEngine().GetLifecycle();
    if (event->hidden) {
        lifecycle.Pause();
    } else {
        lifecycle.Resume();
    }
    return EM_FALSE;
}

// The canvas fills the page, as the window fills its frame natively; the layout letterboxes inside it.
void FitCanvas(GameApp& app) {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size("body", &width, &height);
    if (width < 1 || height < 1) return;
    SDL_SetWindowSize(app.GetWindow().SdlWindow(), static_cast<int>(width), static_cast<int>(height));
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    FitCanvas(*static_cast<GameApp*>(data));
    return EM_FALSE;
}

} // namespace

// What the page's tests ask the running game (tests/web), with the game the page was handed at start-up.
extern "C" {
/// 1 when the named layer (kind "layer"), dialog ("dialog"), shown node ("visible") or log text ("log") is
/// there now, else 0.
EMSCRIPTEN_KEEPALIVE int mystery_web_expect(void* app, const char* kind, const char* what) {
    engine::Harness& harness = static_cast<GameApp*>(app)->GetHarness();
    const std::string k = kind;
    const engine::StepResult r = k == "layer"     ? harness.ExpectLayer(what)
                                 : k == "dialog"  ? harness.ExpectDialog(what)
                                 : k == "visible" ? harness.ExpectVisible(what)
                                                  : harness.ExpectLog(what);
    return r ? 1 : 0;
}
/// Runs a script file of the page's file system as a headless run would (its frames back to back); 0 when it
/// passed.
EMSCRIPTEN_KEEPALIVE int mystery_web_script(void* app, const char* file) {
    engine::ScriptRunner runner(static_cast<GameApp*>(app)->GetHarness());
    return runner.RunFile(file);
}
}

int main(int argc, char** argv) {
    TuneAllocator();
    // With SDL's render batching on the WebGL renderer, a full-screen stretched button showed behind a dialog
    // after the first tap (every run; never with batching off, never with the software renderer). Its cause
    // in the batched WebGL state is not found yet, so each draw goes out at once here; at this game's few
    // hundred draws a frame that costs little.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    engine::CommandLine commandLine;
    sdk::StandInSettings sdk;
    sdk.AddCommandLineOptions(commandLine);
    engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (parsed.outcome != engine::CommandLine::Outcome::Run) return commandLine.Report(parsed);

    // Lives as long as the page: the browser calls the frames after main has returned.
    auto* app = new GameApp(commandLine.Options(), sdk);
    int exitCode = 0;
    if (!app->Boot(exitCode)) return exitCode;
    emscripten_set_visibilitychange_callback(app, EM_FALSE, &OnVisibility);
    FitCanvas(*app);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, app, EM_FALSE, &OnResize);
    EM_ASM({ Module.mysteryApp = $0; }, app);
    emscripten_set_main_loop_arg(&Frame, app, 0, EM_TRUE);
    return 0;
}
