#pragma once

#include <filesystem>

#include "engine/platform/CommandLine.h"
#include "engine/script/Harness.h"
#include "engine/script/Script.h"

namespace engine {

/// Runs a script's commands in order through a harness. The first failing command ends the run with
/// "FILE:LINE: what failed"; `quit` ends it successfully.
class ScriptRunner {
public:
    explicit ScriptRunner(Harness& harness) : _harness(harness) {}

    /// A script with syntax errors runs nothing and fails with all of them, one a line.
    StepResult Run(const Script& script);
    /// Loads and runs the file; prints a failure to standard error. Returns the exit code (0 or 1).
    int RunFile(const std::filesystem::path& file);
    /// The line a passing script's session ends with: "FILE: passed, N commands, S s of game time".
    [[nodiscard]] static std::string PassedLine(const std::filesystem::path& file, std::size_t commands,
                                                double seconds);
    /// Commands the last Run carried out (up to a quit).
    [[nodiscard]] std::size_t CommandsRun() const { return _commandsRun; }

    /// The run after start-up, as the options ask: the script, or frames until --frames, --seconds or
    /// a quit (closing the window, Ctrl-C); then the --screenshot (after a failed script too, to show
    /// where it stopped) and the shutdown. Returns the exit code: 0, or 1 when the script or the
    /// screenshot failed. A script that passed says so in one line at the very end (PassedLine).
    static int RunSession(const RunOptions& options, Harness& harness);

    /// True once the script ran `quit`.
    [[nodiscard]] bool Quit() const { return _quit; }

private:
    Harness& _harness;
    bool _quit = false;
    std::size_t _commandsRun = 0;

    StepResult Execute(const ScriptCommand& command);
};

} // namespace engine
