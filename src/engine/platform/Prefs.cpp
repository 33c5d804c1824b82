#include "engine/platform/Prefs.h"

#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileWriter.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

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

/// The store's values, or nothing when the text is not a JSON object. A key whose value is not an
/// integer is left out with a warning; the others stay.
std::optional<std::map<std::string, int>> ParseValues(const std::string& text, const std::filesystem::path& file) {
    nlohmann::json doc;
    std::string error;
    if (!ParseJson(text, doc, error, PREFS_LIMITS)) {
        Log::Warning("preferences " + file.string() + ": " + error);
        return std::nullopt;
    }
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, int> values;
    for (const auto& [key, value] : doc.items()) {
        if (!FitsInt(value)) {
            Log::Warning("preferences " + file.string() + ": \"" + key + "\" holds " + Describe(value) +
                         ", not an integer; the key is dropped");
            continue;
        }
        values[key] = value.get<int>();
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
