/*
 * Runs parsed scripts against a Harness and turns the outcome into a process exit code. RunSession
 * drives a whole run: it picks a script, a frame count, a time limit or an open-ended loop, then
 * takes the optional screenshot and shuts the app down. For a script, RunFile loads it and Run
 * passes its commands one at a time to Execute, which calls the matching Harness method. The first
 * failing step ends the script, and its message goes to stderr with file and line.
 */
#include "engine/script/ScriptRunner.h"

#include <cstdio>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The index counts numbers only, since texts are stored apart from them.
double Optional(const ScriptCommand& c, std::size_t index, double fallback) {
    return index < c.numbers.size() ? c.numbers[index] : fallback;
}

} // namespace

StepResult ScriptRunner::Run(const Script& script) {
    if (!script.Ok()) {
        std::string message;
        for (const ScriptError& e : script.Errors())
            message += (message.empty() ? "" : "\n") + script.Where(e.line, e.message);
        // Reports every parse error at once, one a line, and runs nothing.
        return StepResult::Fail(message);
    }
    // Option names and values are the game's; a typo fails the script before anything runs.
    for (const ScriptCommand& command : script.Commands()) {
        if (command.verb != ScriptVerb::Sdk) continue;
        // Both texts exist because the grammar requires NAME and VALUE for sdk.
        if (StepResult r = _harness.CheckSdkOption(command.texts[0], command.texts[1]); !r) {
            return StepResult::Fail(script.Where(command.line, r.message));
        }
    }
    _commandsRun = 0;
    for (const ScriptCommand& command : script.Commands()) {
        StepResult r = Execute(command);
        if (!r) return StepResult::Fail(script.Where(command.line, r.message));
        // Counted before the quit test, so a script whose third command is quit reports 3
        // commands.
        ++_commandsRun;
        // Quitting, by command or by the app itself, ends the script as a success; the commands
        // after it are not run.
        if (_quit || _harness.GetEngine().Part<AppLifecycle>()->QuitRequested()) break;
    }
    return StepResult::Ok();
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    StepResult r = Run(Script::Load(file));
    if (r) return 0;
    Log::Flush(); // after the log lines that led to it
    std::fprintf(stderr, "%s\n", r.message.c_str());
    return 1;
}

// For one command and 2.5 seconds this gives "FILE: passed, 1 command, 2.50 s of game time".
std::string ScriptRunner::PassedLine(const std::filesystem::path& file, std::size_t commands, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return file.string() + ": passed, " + std::to_string(commands) + (commands == 1 ? " command, " : " commands, ") +
           time + " s of game time";
}

// The options are tried in a fixed order: a script wins over frames, and frames over seconds. With
// none of them the loop lasts until the app asks to quit. Returns 0 on success, and 1 when the
// script or the screenshot fails.
int ScriptRunner::RunSession(const RunOptions& options, Harness& harness) {
    int code = 0;
    WorldBase& engine = harness.GetEngine();
    AppLifecycle& lifecycle = *engine.Part<AppLifecycle>();
    std::string passed;
    if (!options.script.empty()) {
        ScriptRunner runner(harness);
        code = runner.RunFile(options.script);
        // The game time is read here, before the screenshot and the shutdown handlers. For runs
        // without a script, passed stays empty and no closing line is printed.
        if (code == 0) passed = PassedLine(options.script, runner.CommandsRun(), engine.GetClock().Time());
    } else if (options.frames) {
        for (int i = 0; i < *options.frames && !lifecycle.QuitRequested(); ++i)
            engine.RunFrame();
    } else if (options.seconds) {
        engine.RunUntil([&lifecycle] { return lifecycle.QuitRequested(); }, *options.seconds);
    } else {
        while (!lifecycle.QuitRequested())
            engine.RunFrame();
    }
    // Taken before the shutdown handlers run, and after a failed script too. A failed screenshot
    // sets code to 1, which also holds back the passed line.
    if (!options.screenshot.empty()) {
        if (StepResult r = harness.Screenshot(options.screenshot); !r) {
            Log::Flush();
            std::fprintf(stderr, "%s\n", r.message.c_str());
            code = 1;
        }
    }
    lifecycle.Quit(); // the shutdown handlers run once, however the run ended
    // The run's last line, which a person or a tool can look for: the log lines above it say nothing of the outcome.
    if (code == 0 && !passed.empty()) {
        Log::Flush();
        std::fprintf(stderr, "%s\n", passed.c_str());
    }
    return code;
}

// The fixed indexes rely on Script's Build having checked the argument counts, so a command must
// come from a parsed script. Only trailing optional numbers may be absent, and those go through
// Optional.
StepResult ScriptRunner::Execute(const ScriptCommand& c) {
    Harness& h = _harness;
    const auto& t = c.texts;
    const auto& n = c.numbers;
    switch (c.verb) {
    case ScriptVerb::Wait:
        return h.Wait(n[0]);
    case ScriptVerb::UntilLayer:
        return h.UntilLayer(t[0], Optional(c, 0, Harness::DEFAULT_TIMEOUT_SECONDS));
    case ScriptVerb::UntilDialog:
        return h.UntilDialog(t[0], Optional(c, 0, Harness::DEFAULT_TIMEOUT_SECONDS));
    case ScriptVerb::UntilLog:
        return h.UntilLog(t[0], Optional(c, 0, Harness::DEFAULT_TIMEOUT_SECONDS));
    case ScriptVerb::Tap:
        return h.Tap(t[0]);
    case ScriptVerb::TapAt:
        return h.TapAt({n[0], n[1]});
    case ScriptVerb::TapIllust:
        return h.TapIllust({n[0], n[1]});
    case ScriptVerb::Press:
        return h.Press(t[0]);
    case ScriptVerb::Release:
        return h.Release(t[0]);
    case ScriptVerb::Drag:
        // Numbers 0 to 3 are the two points, so the optional duration is number 4.
        return h.Drag({n[0], n[1]}, {n[2], n[3]}, Optional(c, 4, Harness::DEFAULT_DRAG_SECONDS));
    case ScriptVerb::KeyBack:
        return h.KeyBack();
    case ScriptVerb::Pause:
        return h.Pause();
    case ScriptVerb::Resume:
        return h.Resume();
    case ScriptVerb::Quit:
        // Run tests this flag once the step has returned.
        _quit = true;
        return h.Quit();
    case ScriptVerb::ExpectLayer:
        return h.ExpectLayer(t[0]);
    case ScriptVerb::ExpectDialog:
        return h.ExpectDialog(t[0]);
    case ScriptVerb::ExpectLog:
        return h.ExpectLog(t[0]);
    case ScriptVerb::ExpectText:
        return h.ExpectText(t[0], t[1]);
    case ScriptVerb::ExpectVisible:
        return h.ExpectVisible(t[0]);
    case ScriptVerb::ExpectHidden:
        return h.ExpectHidden(t[0]);
    case ScriptVerb::Screenshot:
        return h.Screenshot(t[0]);
    case ScriptVerb::Dump:
        return h.Dump(t[0]);
    case ScriptVerb::Sdk:
        return h.SdkOption(t[0], t[1]);
    }
    // Reached only by a verb that has no case above; a new ScriptVerb needs one here as well as a
    // grammar row.
    return StepResult::Fail("unhandled command " + c.source);
}

} // namespace engine
