#include "app/GameApp.h"
#include "engine/platform/CommandLine.h"

int main(int argc, char** argv) {
    engine::CommandLine commandLine("./play");
    engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (parsed.outcome != engine::CommandLine::Outcome::Run) return commandLine.Report(parsed);

    GameApp app(commandLine.Options());
    int exitCode = 0;
    if (!app.Boot(exitCode)) return exitCode;
    return app.Run();
}
