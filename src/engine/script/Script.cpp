/*
 * Turns script text into commands that are ready to run, or into a list of errors with their line
 * numbers. Load reads a file and hands its text to Parse, which splits each line with Tokenize,
 * finds the row of a static grammar table that fits the leading words, and lets Build check and
 * sort the arguments. The same table produces the usage texts, so a command's syntax is stated in
 * one place. A bad line is recorded and parsing goes on, so one pass reports the faults of the
 * whole script.
 */
#include "engine/script/Script.h"

#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Text takes a word as it is. Number must parse as a finite float. Seconds is a Number that must
// also lie between 0 and MAX_SECONDS.
enum class Kind { Text, Number, Seconds };

// Held as a float so that Build compares it with parsed values of the same type.
constexpr auto MAX_SECONDS = static_cast<float>(MAX_RUN_SECONDS);

struct Param {
    const char* name;
    Kind kind;
    bool optional = false;
};

// One row for each command. Params are matched by position, so optional ones must come last: Build
// only counts the arguments and cannot tell which one was left out.
struct Grammar {
    const char* first;
    const char* second; // "" when the command is one word
    ScriptVerb verb;
    std::vector<Param> params;
};

// Built on the first call and never changed, so Parse may keep a pointer to a row. Rows are tried
// in order and the first match wins; a one-word row would hide later two-word rows with the same
// first word. ScriptRunner::Execute reads arguments by index, so a change to a row's params must
// be matched there.
const std::vector<Grammar>& Table() {
    static const std::vector<Grammar> table = {
        {"wait", "", ScriptVerb::Wait, {{"SECONDS", Kind::Seconds}}},
        {"until", "layer", ScriptVerb::UntilLayer, {{"NAME", Kind::Text}, {"SECONDS", Kind::Seconds, true}}},
        {"until", "dialog", ScriptVerb::UntilDialog, {{"NAME", Kind::Text}, {"SECONDS", Kind::Seconds, true}}},
        {"until", "log", ScriptVerb::UntilLog, {{"TEXT", Kind::Text}, {"SECONDS", Kind::Seconds, true}}},
        {"tap", "", ScriptVerb::Tap, {{"PATH", Kind::Text}}},
        {"tap-at", "", ScriptVerb::TapAt, {{"X", Kind::Number}, {"Y", Kind::Number}}},
        {"tap-illust", "", ScriptVerb::TapIllust, {{"X", Kind::Number}, {"Y", Kind::Number}}},
        {"press", "", ScriptVerb::Press, {{"PATH", Kind::Text}}},
        {"release", "", ScriptVerb::Release, {{"PATH", Kind::Text}}},
        {"drag",
         "",
         ScriptVerb::Drag,
         {{"X1", Kind::Number},
          {"Y1", Kind::Number},
          {"X2", Kind::Number},
          {"Y2", Kind::Number},
          {"SECONDS", Kind::Seconds, true}}},
        {"key", "back", ScriptVerb::KeyBack, {}},
        {"pause", "", ScriptVerb::Pause, {}},
        {"resume", "", ScriptVerb::Resume, {}},
        {"quit", "", ScriptVerb::Quit, {}},
        {"expect", "layer", ScriptVerb::ExpectLayer, {{"NAME", Kind::Text}}},
        {"expect", "dialog", ScriptVerb::ExpectDialog, {{"NAME", Kind::Text}}},
        {"expect", "log", ScriptVerb::ExpectLog, {{"TEXT", Kind::Text}}},
        {"expect", "text", ScriptVerb::ExpectText, {{"PATH", Kind::Text}, {"TEXT", Kind::Text}}},
        {"expect", "visible", ScriptVerb::ExpectVisible, {{"PATH", Kind::Text}}},
        {"expect", "hidden", ScriptVerb::ExpectHidden, {{"PATH", Kind::Text}}},
        {"screenshot", "", ScriptVerb::Screenshot, {{"FILE", Kind::Text}}},
        {"dump", "", ScriptVerb::Dump, {{"FILE", Kind::Text}}},
        {"sdk", "", ScriptVerb::Sdk, {{"NAME", Kind::Text}, {"VALUE", Kind::Text}}},
    };
    return table;
}

// Optional parameters go in brackets: "until layer NAME [SECONDS]".
std::string UsageOf(const Grammar& g) {
    std::string usage = g.first;
    if (*g.second) usage += std::string(" ") + g.second;
    for (const Param& p : g.params)
        usage += p.optional ? std::string(" [") + p.name + "]" : std::string(" ") + p.name;
    return usage;
}

bool ParseNumber(const std::string& word, float& out) {
    const char* begin = word.data();
    if (!word.empty() && word[0] == '+') ++begin; // from_chars refuses a leading plus
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), out);
    // The whole word must be consumed: "1.5s" stops at the s and is refused. from_chars also
    // accepts "inf" and "nan", and a NaN would pass both range checks in Build, hence isfinite.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// Checks the words against the grammar; returns an error text, "" when the command is well formed.
std::string Build(const Grammar& g, const std::vector<std::string>& args, ScriptCommand& cmd) {
    std::size_t required = 0;
    for (const Param& p : g.params)
        required += p.optional ? 0 : 1;
    // For drag, required is 4 and the table lists 5 params, so 4 or 5 arguments pass. The upper
    // bound also keeps g.params[i] in range below.
    if (args.size() < required || args.size() > g.params.size()) return "usage: " + UsageOf(g);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Param& p = g.params[i];
        if (p.kind == Kind::Text) {
            // Texts and numbers go to separate lists, so an index counts only its own kind: in
            // "until layer PlayLayer 5" the 5 is numbers[0].
            cmd.texts.push_back(args[i]);
            continue;
        }
        float value = 0;
        if (!ParseNumber(args[i], value)) return std::string(p.name) + " must be a number, got '" + args[i] + "'";
        if (p.kind == Kind::Seconds && value < 0) return std::string(p.name) + " must not be negative";
        if (p.kind == Kind::Seconds && value > MAX_SECONDS) {
            return std::string(p.name) + " must be at most " + std::to_string(static_cast<int>(MAX_SECONDS)) +
                   ", got '" + args[i] + "'";
        }
        cmd.numbers.push_back(value);
    }
    return {};
}

// A word needs quotes when it is empty or holds blanks, quotes, backslashes or a leading #.
std::string Quote(const std::string& word) {
    bool plain = !word.empty() && word[0] != '#' && word.find_first_of(" \t\"\\") == std::string::npos;
    if (plain) return word;
    std::string q = "\"";
    for (char c : word) {
        // Escapes just the two characters that Tokenize unescapes, so the result reads back as the
        // same word: say "hi" becomes "say \"hi\"".
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

} // namespace

// A word ends at a blank outside quotes, and quoted parts join what touches them: a"b c"d is the
// single word ab cd, and "" is an empty word. An empty or comment line gives no words and still
// returns true. On failure, words holds only those finished before the open quote.
bool Script::Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Tested only where a word starts, so a # inside a word, as in a#b, is kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i; // a quoted part, which may hold blanks and # signs
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the word, so "C:\dir" needs no
                // doubling. Outside quotes a backslash is always literal.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

Script Script::Parse(std::string_view text, std::string file) {
    Script script;
    script._file = std::move(file);
    // A UTF-8 byte order mark would otherwise become part of the first word and make that command
    // unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    std::vector<std::string> words;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Load reads in binary mode, so lines ending in CR LF still carry the CR here; it would
        // stick to the last word.
        if (line.ends_with('\r')) line.remove_suffix(1);

        std::string error;
        if (!Tokenize(line, words, error)) {
            script._errors.push_back({lineNumber, error});
            continue;
        }
        if (words.empty()) continue;
        const Grammar* match = nullptr;
        bool firstKnown = false;
        for (const Grammar& g : Table()) {
            if (words[0] != g.first) continue;
            // Remembers that the first word was right, so that "until foo" is answered with the
            // until commands instead of only being called unknown.
            firstKnown = true;
            if (!*g.second || (words.size() > 1 && words[1] == g.second)) {
                match = &g;
                break;
            }
        }
        if (!match) {
            std::string message = "unknown command '" + words[0];
            if (firstKnown && words.size() > 1) message += " " + words[1];
            message += "'";
            if (firstKnown) {
                message += "; one of:";
                for (const Grammar& g : Table()) {
                    if (words[0] == g.first) message += " " + std::string(g.first) + " " + g.second + ",";
                }
                // Drops the comma after the last suggestion.
                message.pop_back();
            }
            script._errors.push_back({lineNumber, message});
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        cmd.verb = match->verb;
        // Skips the command's own words: two for "until layer", one for "tap".
        std::vector<std::string> args(words.begin() + (*match->second ? 2 : 1), words.end());
        if (std::string problem = Build(*match, args, cmd); !problem.empty()) {
            script._errors.push_back({lineNumber, problem});
            continue;
        }
        // Rebuilt from the words, so comments and extra blanks are gone, while quotes return where
        // a word needs them.
        for (const std::string& w : words)
            cmd.source += (cmd.source.empty() ? "" : " ") + Quote(w);
        script._commands.push_back(std::move(cmd));
    }
    return script;
}

Script Script::Load(const std::filesystem::path& file) {
    const auto failed = [&file](std::string why) {
        Script script;
        script._file = file.string();
        script._errors.push_back({0, std::move(why)});
        return script;
    };
    // With an error code is_directory does not throw; a missing file gives false and fails at the
    // open below.
    std::error_code ec;
    // A folder opens as a stream on this platform and reads as empty: a script that runs nothing.
    if (std::filesystem::is_directory(file, ec)) return failed("a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failed("cannot read the script");
    return Parse(text.str(), file.string());
}

std::string Script::Usage() {
    std::string usage;
    for (const Grammar& g : Table())
        usage += UsageOf(g) + "\n";
    return usage;
}

std::string Script::Where(int line, const std::string& message) const {
    return line > 0 ? _file + ":" + std::to_string(line) + ": " + message : _file + ": " + message;
}

} // namespace engine
