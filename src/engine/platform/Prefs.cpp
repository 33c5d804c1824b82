#include "engine/platform/Prefs.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileWriter.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// Bounds on prefs.json: a store of integers is flat, and a few thousand keys are a few hundred kilobytes.
constexpr JsonLimits PREFS_LIMITS{.maxDepth = 8, .maxBytes = 16u << 20};

bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    auto n = value.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

/// A value as the log shows it: numbers as written, anything else by its kind.
std::string Describe(const nlohmann::json& value) {
    return value.is_number() || value.is_boolean() || value.is_null() ? value.dump()
                                                                      : std::string("a ") + value.type_name();
}

/// The key and value texts of a flat JSON object, split without parsing the values, so that one value the
/// parser refuses (1e400 overflows whatever type it would be read as) costs only its key. Nothing when the
/// text is not an object of string keys.
std::optional<std::vector<std::pair<std::string_view, std::string_view>>> SplitMembers(std::string_view text) {
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    // The end of the string starting at i (just past its closing quote), or npos.
    const auto stringEnd = [&](std::size_t from) {
        for (std::size_t j = from + 1; j < text.size(); ++j) {
            if (text[j] == '\\') {
                ++j;
            } else if (text[j] == '"') {
                return j + 1;
            }
        }
        return std::string_view::npos;
    };
    std::vector<std::pair<std::string_view, std::string_view>> members;
    skipSpace();
    if (i >= text.size() || text[i] != '{') return std::nullopt;
    ++i;
    skipSpace();
    if (i < text.size() && text[i] == '}') {
        ++i;
    } else {
        for (;;) {
            skipSpace();
            if (i >= text.size() || text[i] != '"') return std::nullopt;
            const std::size_t keyEnd = stringEnd(i);
            if (keyEnd == std::string_view::npos) return std::nullopt;
            const std::string_view key = text.substr(i, keyEnd - i);
            i = keyEnd;
            skipSpace();
            if (i >= text.size() || text[i] != ':') return std::nullopt;
            const std::size_t valueStart = ++i;
            std::size_t depth = 0;
            for (; i < text.size(); ++i) {
                const char c = text[i];
                if (c == '"') {
                    const std::size_t end = stringEnd(i);
                    if (end == std::string_view::npos) return std::nullopt;
                    i = end - 1;
                } else if (c == '[' || c == '{') {
                    ++depth;
                } else if ((c == ']' || c == '}') && depth > 0) {
                    --depth;
                } else if (depth == 0 && (c == ',' || c == '}')) {
                    break;
                }
            }
            if (i >= text.size()) return std::nullopt;
            members.emplace_back(key, text.substr(valueStart, i - valueStart));
            if (text[i++] == '}') break;
        }
    }
    skipSpace();
    if (i != text.size()) return std::nullopt;
    return members;
}

/// The value of one key, when it is an integer of the store; else nothing, with a warning that drops the key.
std::optional<int> ReadValue(const std::string& key, const nlohmann::json& value, const std::filesystem::path& file) {
    if (FitsInt(value)) return value.get<int>();
    Log::Warning("preferences " + file.string() + ": \"" + key + "\" holds " + Describe(value) +
                 ", not an integer; the key is dropped");
    return std::nullopt;
}

/// The store's values, or nothing when the text is not a JSON object. A key whose value is not an
/// integer, or cannot be read at all, is left out with a warning; the others stay.
std::optional<std::map<std::string, int>> ParseValues(const std::string& text, const std::filesystem::path& file) {
    std::map<std::string, int> values;
    nlohmann::json doc;
    std::string error;
    if (ParseJson(text, doc, error, PREFS_LIMITS)) {
        if (!doc.is_object()) return std::nullopt;
        for (const auto& [key, value] : doc.items()) {
            if (std::optional<int> n = ReadValue(key, value, file)) values[key] = *n;
        }
        return values;
    }
    // Whatever the parser refused, a store whose shape is whole loses only the values it cannot read.
    const auto members = text.size() <= PREFS_LIMITS.maxBytes ? SplitMembers(text) : std::nullopt;
    if (!members) {
        Log::Warning("preferences " + file.string() + ": " + error);
        return std::nullopt;
    }
    for (const auto& [keyText, valueText] : *members) {
        nlohmann::json key;
        nlohmann::json value;
        std::string problem;
        if (!ParseJson(keyText, key, problem, PREFS_LIMITS) || !key.is_string()) {
            Log::Warning("preferences " + file.string() + ": a key that cannot be read (" + problem + ") is dropped");
            continue;
        }
        if (!ParseJson(valueText, value, problem, PREFS_LIMITS)) {
            Log::Warning("preferences " + file.string() + ": \"" + key.get<std::string>() + "\" cannot be read (" +
                         problem + "); the key is dropped");
            continue;
        }
        if (std::optional<int> n = ReadValue(key.get<std::string>(), value, file)) values[key.get<std::string>()] = *n;
    }
    return values;
}

/// Moves a file we cannot read out of the way, so that the next write does not destroy what is in it.
void KeepAside(const std::filesystem::path& file) {
    if (std::optional<std::filesystem::path> aside = MoveAside(file)) {
        Log::Warning("unreadable preferences " + file.string() + " moved to " + aside->string() +
                     "; starting with empty preferences");
    } else {
        Log::Warning("unreadable preferences " + file.string() + " could not be moved aside");
    }
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) {
    // A write cut short by a kill leaves its temporary file; the store itself is whole either way.
    RemoveStaleTemporaries(_file);
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::optional<std::string> text = ReadFile(_file);
    std::optional<std::map<std::string, int>> values = text ? ParseValues(*text, _file) : std::nullopt;
    if (values) {
        _values = std::move(*values);
    } else {
        KeepAside(_file);
    }
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto [it, inserted] = _values.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    Save();
}

bool Prefs::HasKey(const std::string& key) const { return _values.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) Save();
}

void Prefs::DeleteAll() {
    _values.clear();
    Save();
}

Prefs::~Prefs() = default;

void Prefs::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        doc[key] = value;
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A failed write is logged by WriteFileAtomic; the values stay in memory and go out with the next change.
    if (_writer) {
        _writer->Write(std::move(text));
    } else {
        (void)WriteFileAtomic(_file, text);
    }
}

void Prefs::WriteInBackground() {
    if (!_writer) _writer = std::make_unique<FileWriter>(_file);
}

void Prefs::Flush() {
    if (_writer) (void)_writer->Flush();
}

} // namespace engine
