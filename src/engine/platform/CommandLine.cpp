/*
 * Turns the program's arguments into RunOptions through a table of options. Each entry holds a
 * name, the name of its value (empty for a plain switch), a help line and a function that stores
 * the value and returns an empty string, or the text of what is wrong. Parse looks names up in the
 * table and stops at the first problem, HelpText prints the same table, and Report turns the
 * outcome into output and an exit code.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#ifndef MYSTERY_VERSION
// Used when the build does not define the version.
#define MYSTERY_VERSION "unknown"
#endif

namespace engine {
namespace {

// The returned function keeps a reference, so the target must live as long as the table entry.
std::function<std::string(const std::string&)> Flag(bool& target) {
    return [&target](const std::string&) {
        target = true;
        return std::string();
    };
}

std::function<std::string(const std::string&)> Text(std::string& target) {
    return [&target](const std::string& value) {
        // Catches an inline value left blank, as in "--script=".
        if (value.empty()) return std::string("needs a non-empty value");
        target = value;
        return std::string();
    };
}

std::string ParsePositiveInt(const std::string& value, std::optional<int>& target) {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars stops at the first character it cannot use, so comparing end with the end of the
    // text rejects "60x". A number too large for int sets ec and gets this message too, not the
    // one about the maximum.
    if (ec != std::errc() || end != value.data() + value.size() || n <= 0) {
        return "needs a whole number above 0, got '" + value + "'";
    }
    if (n > MAX_RUN_FRAMES) return "must be at most " + std::to_string(MAX_RUN_FRAMES) + ", got '" + value + "'";
    target = n;
    return {};
}

std::string ParsePositiveNumber(const std::string& value, std::optional<double>& target) {
    double s = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
    // Fractions and exponents such as "1.5" and "1e3" are accepted. from_chars also reads "inf"
    // and "nan", which isfinite turns away.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s <= 0) {
        return "needs a number of seconds above 0, got '" + value + "'";
    }
    if (s > MAX_RUN_SECONDS) {
        // Cast to int because to_string on a double would print six decimals.
        return "must be at most " + std::to_string(static_cast<int>(MAX_RUN_SECONDS)) + ", got '" + value + "'";
    }
    target = s;
    return {};
}

std::string ParseSeed(const std::string& value, std::optional<std::uint32_t>& target) {
    std::uint32_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Zero is a valid seed. "-1" fails because from_chars takes no minus sign for an unsigned
    // type, and 4294967296 fails as out of range.
    if (ec != std::errc() || end != value.data() + value.size()) {
        return "needs a whole number from 0 to 4294967295, got '" + value + "'";
    }
    target = n;
    return {};
}

// An edition names files (layouts/NAME.json, content/NAME.json): nothing that could reach another folder.
std::string EditionName(const std::string& value, std::string& target) {
    if (!CommandLine::IsPlainName(value)) {
        return "'" + value + "' is not an edition name (letters, digits, '-' and '_')";
    }
    target = value;
    return {};
}

} // namespace

bool CommandLine::IsPlainName(std::string_view name) {
    // With only letters, digits, '-' and '_' allowed, "../x" and "a.json" both fail. A leading '-'
    // is refused, so a name cannot look like an option.
    if (name.empty() || name.size() > 64 || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Spelled out as ranges, so the answer does not depend on the locale as isalnum would.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

CommandLine::CommandLine(std::string program) : _program(std::move(program)) {
    _options.program = _program;
    AddStandardOptions();
}

void CommandLine::AddStandardOptions() {
    // The functions below refer to the member itself, not to this local name, so they stay valid
    // after the return and Parse fills _options directly.
    RunOptions& o = _options;
    AddOption({"--headless", "", "run without a window on the virtual clock (1/60 s a frame)", Flag(o.headless)});
    AddOption({"--verbose", "",
               "in a window, every log line on the terminal too (it always goes to mystery.log in the data directory)",
               Flag(o.verbose)});
    AddOption({"--script", "FILE", "run the commands of FILE, then exit (non-zero when one fails)", Text(o.script)});
    AddOption({"--screenshot", "FILE", "write the last frame as PNG after the script or at the end of the run",
               Text(o.screenshot)});
    AddOption({"--assets", "DIR", "look for assets in DIR before the bundled ones", Text(o.assets)});
    AddOption({"--data-dir", "DIR", "keep saves and preferences in DIR", Text(o.dataDir)});
    AddOption({"--content", "URL", "fetch the content document from URL (http, https or file)", Text(o.content)});
    AddOption({"--offline", "", "act as if the network were unreachable", Flag(o.offline)});
    AddOption({"--edition", "NAME",
               "the edition to run: standard (the default; answers are tapped on the picture), word (answers "
               "composed from tiles, stages on pages), mixed (tapped and composed answers in turn), quiz (four "
               "choices and a score), diagnosis (questions without a wrong answer, ending on what the answers say), "
               "comparison (each case's picture from before and after it; tap what changed), item (the item that "
               "answers, picked and placed on the picture), item-tool (one of two tools) or time-leap (each case seen "
               "before and after the crime, with a time warp between them)",
               [&o](const std::string& v) { return EditionName(v, o.edition); }});
    AddOption({"--frame-stats", "FILE",
               "write the game thread's work per frame, per screen, and the start time as JSON to FILE at exit "
               "(headless, every frame is drawn offscreen)",
               Text(o.frameStats)});
    AddOption({"--frames", "N", "headless without a script: stop after N frames",
               [&o](const std::string& v) { return ParsePositiveInt(v, o.frames); }});
    AddOption({"--seconds", "S", "headless without a script: stop after S seconds of game time",
               [&o](const std::string& v) { return ParsePositiveNumber(v, o.seconds); }});
    AddOption({"--seed", "N",
               "seed every random draw (ad slots, questionnaire order, particles) with N, so that a run repeats",
               [&o](const std::string& v) { return ParseSeed(v, o.seed); }});
}

// An option with a known name replaces the earlier one in its place, so it keeps its row in the
// help and a name has one entry.
void CommandLine::AddOption(Option option) {
    auto it = std::find_if(_table.begin(), _table.end(), [&](const Option& o) { return o.name == option.name; });
    if (it != _table.end()) {
        *it = std::move(option);
    } else {
        _table.push_back(std::move(option));
    }
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    // argv[0] may be missing or empty; the name given to the constructor then stays.
    if (argc > 0 && argv[0] && *argv[0]) {
        _program = argv[0];
        _options.program = _program;
    }
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

// Arguments are applied from left to right, so a repeated option keeps its last value, and options
// before an error have already been stored when it is returned.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    auto error = [](std::string text) { return Result{Outcome::Error, std::move(text)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--script=a=b" gives the name "--script" and the value "a=b".
        // Arguments without the leading "--" are left whole.
        if (std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Returns at once, so whatever follows is not checked; a mistake before it is still
        // reported as an error.
        if (name == "--help" || name == "-h") return {Outcome::Help, {}};
        if (name == "--version") return {Outcome::Version, {}};
        auto it = std::find_if(_table.begin(), _table.end(), [&](const Option& o) { return o.name == name; });
        if (it == _table.end()) {
            return error(name.starts_with("-") ? "unknown option " + name : "unexpected argument '" + name + "'");
        }
        std::string value;
        // A value comes from after the '=' if there is one, else from the next argument.
        if (!it->valueName.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moving i on keeps the loop from reading the value as an option. It is taken as
                // it stands, even if it begins with "--".
                value = args[++i];
            } else {
                return error(name + " needs " + it->valueName);
            }
        } else if (inlineValue) {
            return error(name + " takes no value");
        }
        if (std::string problem = it->apply(value); !problem.empty()) return error(name.append(": ").append(problem));
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (_options.frames && _options.seconds) return error("--frames and --seconds cannot be used together");
    return {};
}

std::string CommandLine::HelpText() const {
    std::string text = "usage: " + _program + " [options]\n\noptions:\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& o : _table)
        rows.emplace_back(o.valueName.empty() ? o.name : o.name + " " + o.valueName, o.help);
    // Added by hand, because Parse handles these two before it looks in the table.
    rows.emplace_back("--help", "show this text");
    rows.emplace_back("--version", "print the version");
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& [left, help] : rows) {
        // Pads the left column to the widest row plus two spaces. In the standard table
        // "--frame-stats FILE" is widest with 18 characters, so "--help" with 6 is followed by 18
        // - 6 + 2 = 14 spaces.
        text.append("  ").append(left).append(width - left.size() + 2, ' ').append(help).append("\n");
    }
    return text;
}

std::string CommandLine::VersionText() { return std::string("mystery ") + MYSTERY_VERSION; }

// Gives the exit code: 2 for an error, otherwise 0. Help and version also give 0, so a caller must
// look at the outcome to know whether to run.
int CommandLine::Report(const Result& result, std::FILE* out, std::FILE* err) const {
    switch (result.outcome) {
    case Outcome::Help:
        std::fputs(HelpText().c_str(), out);
        return 0;
    case Outcome::Version:
        std::fprintf(out, "%s\n", VersionText().c_str());
        return 0;
    case Outcome::Error:
        // The message comes first and the full help after it, both on the error stream, which
        // leaves the normal output empty.
        std::fprintf(err, "%s: %s\n\n%s", _program.c_str(), result.message.c_str(), HelpText().c_str());
        return 2;
    case Outcome::Run:
        break;
    }
    return 0;
}

} // namespace engine
