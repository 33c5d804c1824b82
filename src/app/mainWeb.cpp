// The game in a browser page: the page's script passes the options (edition, content address, data folder),
// the browser drives the frames and tells when the page is hidden.
#include "app/Allocator.h"
#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/CommandLine.h"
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

} // namespace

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
    emscripten_set_main_loop_arg(&Frame, app, 0, EM_TRUE);
    return 0;
}
