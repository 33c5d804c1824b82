#include "app/GameApp.h"
#include "engine/platform/CommandLine.h"
#include "sdk/StandInSettings.h"

#include <malloc.h>

namespace {

// Pictures, textures and frames are megabytes each and come and go with the screens. A fixed mmap threshold
// gives each such block its own mapping, returned to the system when freed, instead of letting glibc raise the
// threshold after the first free and keep them in heaps it cannot shrink past a live block; two arenas are
// enough for the game thread and the picture decoder.
void TuneAllocator() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

} // namespace

int main(int argc, char** argv) {
    TuneAllocator();
    engine::CommandLine commandLine("./play");
    sdk::StandInSettings sdk;
    sdk.AddCommandLineOptions(commandLine);
    engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (parsed.outcome != engine::CommandLine::Outcome::Run) return commandLine.Report(parsed);

    GameApp app(commandLine.Options(), sdk);
    int exitCode = 0;
    if (!app.Boot(exitCode)) return exitCode;
    return app.Run();
}
