#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptVerb {
    Wait,
    UntilLayer,
    UntilDialog,
    UntilLog,
    Tap,
    TapAt,
    TapIllust,
    Press,
    Release,
    Drag,
    KeyBack,
    Pause,
    Resume,
    Quit,
    ExpectLayer,
    ExpectDialog,
    ExpectLog,
    ExpectText,
    ExpectVisible,
    ExpectHidden,
    Screenshot,
    Dump,
    Sdk,
};

/// One checked command of a script: its words, and its arguments split into texts and numbers in the
/// order the command's usage lists them ("expect text PATH TEXT" has two texts, "drag" four or five
/// numbers). Optional numbers that were left out are absent.
struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Wait;
    std::vector<std::string> texts;
    std::vector<float> numbers;
    std::string source; // the command as written, for messages
};

struct ScriptError {
    int line = 0; // 0: the file itself
    std::string message;
};

/// A parsed script: one command a line, words separated by blanks, an argument with blanks in double
/// quotes (\" and \\ inside quotes), a word starting with # begins a comment. Every line is checked
/// before anything runs, so a typo late in a script does not fail it after minutes of play.
class Script {
public:
    [[nodiscard]] static Script Parse(std::string_view text, std::string file);
    [[nodiscard]] static Script Load(const std::filesystem::path& file);

    /// Splits a line into words; false with a message on an unterminated quote.
    static bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error);
    /// Usage of every command, one a line, for messages and help.
    [[nodiscard]] static std::string Usage();

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return _commands; }
    [[nodiscard]] const std::vector<ScriptError>& Errors() const { return _errors; }
    [[nodiscard]] bool Ok() const { return _errors.empty(); }
    /// "FILE:LINE: message"
    [[nodiscard]] std::string Where(int line, const std::string& message) const;

private:
    std::string _file;
    std::vector<ScriptCommand> _commands;
    std::vector<ScriptError> _errors;
};

} // namespace engine
