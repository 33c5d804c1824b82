#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The longest a run or a script's wait may last in game time: a headless run drives minutes of play, so a longer
/// one is a typo (1e9, a missing decimal point), not a plan.
inline constexpr double MAX_RUN_SECONDS = 3600;
/// The same for --frames, at the virtual clock's 60 frames a second.
inline constexpr int MAX_RUN_FRAMES = 3600 * 60;

/// What the program was asked to do.
struct RunOptions {
    bool headless = false;
    std::string script;     // --script FILE
    std::string screenshot; // --screenshot FILE: after the script, or at the end of the run
    std::string assets;     // --assets DIR, in front of the bundled assets
    std::string dataDir;    // --data-dir DIR, instead of the per-user preference path
    std::string content;    // --content URL, instead of the edition's bundled document
    bool offline = false;
    bool verbose = false; // a window's terminal gets every log line, not only warnings and errors
    std::string edition = "standard";
    std::string frameStats;            // --frame-stats FILE: frame times per screen as JSON, written at exit
    std::optional<int> frames;         // headless run length without a script
    std::optional<double> seconds;     // the same in game seconds
    std::string program = "mystery";   // the name the program was called by, for what it tells the user
    std::optional<std::uint32_t> seed; // --seed N: every random draw of the run (headless runs default to a fixed one)
};

/// The program's options. The standard ones fill RunOptions; other parts of the program add their own
/// (SDK knobs) with AddOption before Parse. Every option is also accepted as --name=value.
class CommandLine {
public:
    struct Option {
        std::string name;      // "--fill-rate"
        std::string valueName; // "NAME=RATE"; empty for a flag
        std::string help;
        /// Receives the value ("" for a flag); returns an error text, "" when accepted.
        std::function<std::string(const std::string& value)> apply;
    };

    enum class Outcome { Run, Help, Version, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        std::string message; // the error, for Outcome::Error
    };

    explicit CommandLine(std::string program = "mystery");
    // The standard options write into this object's RunOptions.
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// Adds an option; a name already taken is replaced.
    void AddOption(Option option);

    /// Takes the program's name from argv[0] (how it was called) when there is one.
    [[nodiscard]] Result Parse(int argc, const char* const* argv);
    [[nodiscard]] Result Parse(const std::vector<std::string>& args);

    [[nodiscard]] const RunOptions& Options() const { return _options; }
    [[nodiscard]] std::string HelpText() const;
    /// True for a name that can only name a file in one folder: 1 to 64 letters, digits, '-' and '_', not
    /// starting with '-'. Editions must be such names.
    [[nodiscard]] static bool IsPlainName(std::string_view name);
    [[nodiscard]] static std::string VersionText();

    /// Prints what a non-Run result asks for (help and version to out, errors with the help text to
    /// err) and returns the exit code: 0, or 2 for an error.
    int Report(const Result& result, std::FILE* out = stdout, std::FILE* err = stderr) const;

private:
    std::string _program;
    RunOptions _options;
    std::vector<Option> _table;

    void AddStandardOptions();
};

} // namespace engine
