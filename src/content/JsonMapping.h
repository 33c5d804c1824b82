#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/JsonParse.h"

/// Where a read stopped: the key path from the document root ("data[2].section[0].answer_x") and why.
struct JsonReadError {
    std::string path;
    std::string message;

    [[nodiscard]] std::string Text() const { return path.empty() ? message : path + ": " + message; }
};

/// How the keys of one JSON object map onto the members of a record R. An absent key leaves the member at its
/// default and an unknown key is ignored. A value is converted to the member's type when it can be: a number
/// or a numeric text ("150", " 1.5 ") to a number (fractions to the nearest integer, halves to even), a
/// boolean to 1 or 0, a number or a boolean to its text, null to "" for texts and to "absent" for optional
/// records and lists. A value that cannot be converted (a non-numeric text or null where a number belongs,
/// an integer out of the member's range, an object where a list or a text belongs) fails the whole read.
///
/// The records a read creates are charged against a budget of bytes, so that a small document cannot ask
/// for a huge tree (a list of a million "{}" is three megabytes of text and a gigabyte of sections); past it
/// the read fails like a wrong type. Nothing is reserved from the counts a document announces.
///
/// Each record type defines its mapping once, beside the record, as JsonMapping<R>::Of(). Reading moves
/// texts out of the parsed tree, so the tree given to Read is consumed.
template <class R> class JsonMapping;

namespace json_mapping {

/// The state of one read: where it failed and what it may still allocate.
struct Context {
    JsonReadError& error;
    std::size_t budget; // bytes of records still allowed
};

} // namespace json_mapping

template <class R> class JsonMapping {
public:
    /// Record bytes a read may create per byte of document text, and at least (small documents of small records).
    static constexpr std::size_t RECORD_BYTES_PER_TEXT_BYTE = 4;
    static constexpr std::size_t MIN_RECORD_BUDGET = std::size_t{4} << 20;
    /// What Read allows when no text size is known.
    static constexpr std::size_t DEFAULT_RECORD_BUDGET = std::size_t{64} << 20;

    struct Field {
        template <class T> Field(std::string_view key, T R::*member);

        std::string_view key;
        std::function<bool(R&, nlohmann::json&, json_mapping::Context&)> read;
    };

    JsonMapping(std::initializer_list<Field> fields);
    JsonMapping(const JsonMapping&) = delete; // the key index points into _fields
    JsonMapping& operator=(const JsonMapping&) = delete;

    /// The mapping of R; defined in R's source file.
    [[nodiscard]] static const JsonMapping& Of();

    /// Reads the members of `record` from `object`; on failure `record` is partly written.
    bool Read(nlohmann::json& object, R& record, JsonReadError& error,
              std::size_t recordBudget = DEFAULT_RECORD_BUDGET) const;
    bool Read(nlohmann::json& object, R& record, json_mapping::Context& context) const;

    /// Parses a whole JSON document (within `limits`) into a new record; nothing when the text does not parse,
    /// a value cannot be converted, the records outgrow the budget for the text's size, or memory runs out.
    [[nodiscard]] static std::optional<R> Parse(std::string_view text, JsonReadError& error,
                                                const engine::JsonLimits& limits = {});
    /// The same, handing the record (or nothing) to `take` while the parsed tree is still held: freeing a large
    /// tree costs a third of its parse, which a worker can spend after the game has the record.
    static void Parse(std::string_view text, JsonReadError& error, const engine::JsonLimits& limits,
                      const std::function<void(std::optional<R>)>& take);

private:
    std::vector<Field> _fields;
    std::unordered_map<std::string_view, const Field*> _byKey;
};

namespace json_mapping {

/// The JSON type of a value as the error texts name it.
inline std::string TypeName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "fraction";
    return value.type_name();
}

inline bool Mismatch(const nlohmann::json& value, std::string_view expected, Context& context) {
    context.error.path.clear();
    context.error.message = "expected " + std::string(expected) + ", found " + TypeName(value);
    if (value.is_string()) context.error.message += " \"" + value.get_ref<const std::string&>() + "\"";
    return false;
}

/// Takes `count` records of `size` bytes from the budget; false (with the error set) when they are not there.
inline bool Charge(Context& context, std::size_t count, std::size_t size) {
    if (count > context.budget / size) {
        context.error.path.clear();
        context.error.message = "too many records for a document of this size";
        return false;
    }
    context.budget -= count * size;
    return true;
}

/// Puts a key or an index in front of the path of an error found below it.
inline void Prefix(JsonReadError& error, const std::string& step) {
    if (error.path.empty() || error.path[0] == '[') {
        error.path = step + error.path;
    } else {
        error.path = step + "." + error.path;
    }
}

/// The number a text spells, JSON-like, with blanks around it allowed ("150", " -2.5 ", "1e3"); nothing for
/// any other text, infinities and NaN included.
inline std::optional<nlohmann::json> NumberInText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty() || !(text.front() == '-' || (text.front() >= '0' && text.front() <= '9'))) return std::nullopt;
    const char* const end = text.data() + text.size();
    std::int64_t whole = 0;
    if (auto [at, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && at == end) return whole;
    double number = 0;
    if (auto [at, ec] = std::from_chars(text.data(), end, number); ec == std::errc() && at == end) {
        if (std::isfinite(number)) return number;
    }
    // A number too large for a double ("1e400") is a number all the same, out of every range.
    return std::nullopt;
}

template <class Int> bool ReadInteger(nlohmann::json& value, Int& out, Context& context) {
    if (value.is_string()) {
        std::optional<nlohmann::json> number = NumberInText(value.get_ref<const std::string&>());
        if (!number) return Mismatch(value, "an integer", context);
        return ReadInteger(*number, out, context) || Mismatch(value, "an integer in range", context);
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (!std::in_range<Int>(v)) return Mismatch(value, "an integer in range", context);
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (!std::in_range<Int>(v)) return Mismatch(value, "an integer in range", context);
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double rounded = std::nearbyint(value.get<double>());
        // Both bounds are exact in a double for 32-bit integers; for 64 bits the upper one rounds up to 2^63,
        // which is why it is excluded.
        if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
              rounded < -static_cast<double>(std::numeric_limits<Int>::min()))) {
            return Mismatch(value, "an integer in range", context);
        }
        out = static_cast<Int>(rounded);
        return true;
    }
    return Mismatch(value, "an integer", context);
}

inline bool Read(nlohmann::json& value, std::int32_t& out, Context& context) {
    return ReadInteger(value, out, context);
}

inline bool Read(nlohmann::json& value, std::int64_t& out, Context& context) {
    return ReadInteger(value, out, context);
}

template <class Float>
requires std::is_floating_point_v<Float>
bool Read(nlohmann::json& value, Float& out, Context& context) {
    if (value.is_string()) {
        std::optional<nlohmann::json> number = NumberInText(value.get_ref<const std::string&>());
        if (!number) return Mismatch(value, "a number", context);
        return Read(*number, out, context) || Mismatch(value, "a number in range", context);
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? Float(1) : Float(0);
        return true;
    }
    if (!value.is_number()) return Mismatch(value, "a number", context);
    const double v = value.get<double>();
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<Float>::max())) {
        return Mismatch(value, "a number in range", context);
    }
    out = static_cast<Float>(v);
    return true;
}

inline bool Read(nlohmann::json& value, std::string& out, Context& context) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (value.is_number() || value.is_boolean()) {
        out = value.dump();
        return true;
    }
    if (!value.is_string()) return Mismatch(value, "a text", context);
    out = std::move(value.get_ref<std::string&>());
    return true;
}

// Declared together so that each can reach the others whatever their nesting (a list of optional records...).
template <class S> bool Read(nlohmann::json& value, S& out, Context& context);
template <class S> bool Read(nlohmann::json& value, std::optional<S>& out, Context& context);
template <class S> bool Read(nlohmann::json& value, std::vector<S>& out, Context& context);

template <class S> bool Read(nlohmann::json& value, std::optional<S>& out, Context& context) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    return Read(value, out.emplace(), context);
}

template <class S> bool Read(nlohmann::json& value, std::vector<S>& out, Context& context) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_array()) return Mismatch(value, "a list", context);
    auto& elements = value.get_ref<nlohmann::json::array_t&>();
    // Charged in full before anything is made, so a hostile list fails at once; the vector then grows as the
    // elements are read, never by a size taken from the document.
    if (!Charge(context, elements.size(), sizeof(S))) return false;
    out.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!Read(elements[i], out.emplace_back(), context)) {
            Prefix(context.error, "[" + std::to_string(i) + "]");
            return false;
        }
    }
    return true;
}

// Records: any type with a mapping.
template <class S> bool Read(nlohmann::json& value, S& out, Context& context) {
    return JsonMapping<S>::Of().Read(value, out, context);
}

} // namespace json_mapping

template <class R>
template <class T>
JsonMapping<R>::Field::Field(std::string_view key, T R::*member)
    : key(key), read([member](R& record, nlohmann::json& value, json_mapping::Context& context) {
          return json_mapping::Read(value, record.*member, context);
      }) {}

template <class R> JsonMapping<R>::JsonMapping(std::initializer_list<Field> fields) : _fields(fields) {
    _byKey.reserve(_fields.size());
    for (const Field& field : _fields)
        _byKey.emplace(field.key, &field);
}

template <class R>
bool JsonMapping<R>::Read(nlohmann::json& object, R& record, JsonReadError& error, std::size_t recordBudget) const {
    json_mapping::Context context{error, recordBudget};
    return Read(object, record, context);
}

template <class R> bool JsonMapping<R>::Read(nlohmann::json& object, R& record, json_mapping::Context& context) const {
    if (!object.is_object()) return json_mapping::Mismatch(object, "an object", context);
    for (auto& [key, value] : object.get_ref<nlohmann::json::object_t&>()) {
        const auto found = _byKey.find(key);
        if (found == _byKey.end()) continue;
        if (!found->second->read(record, value, context)) {
            json_mapping::Prefix(context.error, key);
            return false;
        }
    }
    return true;
}

template <class R>
std::optional<R> JsonMapping<R>::Parse(std::string_view text, JsonReadError& error, const engine::JsonLimits& limits) {
    std::optional<R> out;
    Parse(text, error, limits, [&out](std::optional<R> record) { out = std::move(record); });
    return out;
}

template <class R>
void JsonMapping<R>::Parse(std::string_view text, JsonReadError& error, const engine::JsonLimits& limits,
                           const std::function<void(std::optional<R>)>& take) {
    nlohmann::json document;
    std::optional<R> record;
    try {
        if (engine::ParseJson(text, document, error.message, limits)) {
            const std::size_t budget = text.size() > MIN_RECORD_BUDGET / RECORD_BYTES_PER_TEXT_BYTE
                                           ? text.size() * RECORD_BYTES_PER_TEXT_BYTE
                                           : MIN_RECORD_BUDGET;
            record.emplace();
            if (!Of().Read(document, *record, error, budget)) record.reset();
        } else {
            error.path.clear();
        }
    } catch (const std::bad_alloc&) {
        record.reset();
        error = {"", "out of memory"};
    }
    take(std::move(record));
}
