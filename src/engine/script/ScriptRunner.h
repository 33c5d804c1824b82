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

    /// The run after start-up, as the options ask: the script, or frames until --frames, --seconds or
    /// a quit (closing the window, Ctrl-C); then the --screenshot (after a failed script too, to show
    /// where it stopped) and the shutdown. Returns the exit code: 0, or 1 when the script or the
    /// screenshot failed.
    static int RunSession(const RunOptions& options, Harness& harness);

    /// True once the script ran `quit`.
    [[nodiscard]] bool Quit() const { return _quit; }

private:
    Harness& _harness;
    bool _quit = false;

    StepResult Execute(const ScriptCommand& command);
};

} // namespace engine
