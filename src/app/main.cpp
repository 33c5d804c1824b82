#include "app/Allocator.h"
#include "app/AuthorTools.h"
#include "app/GameApp.h"
#include "engine/platform/CommandLine.h"
#include "sdk/StandInSettings.h"

int main(int argc, char** argv) {
    TuneAllocator();
    engine::CommandLine commandLine;
    sdk::StandInSettings sdk;
    // Both sets of options must be added before Parse, which can only accept options it knows.
    sdk.AddCommandLineOptions(commandLine);
    AuthorTools tools;
    tools.AddCommandLineOptions(commandLine);
    engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (parsed.outcome != engine::CommandLine::Outcome::Run) return commandLine.Report(parsed);
    if (tools.Requested()) return tools.Run(commandLine.Options());

    GameApp app(commandLine.Options(), sdk);
    int exitCode = 0;
    if (!app.Boot(exitCode)) return exitCode;
    return app.Run();
}
