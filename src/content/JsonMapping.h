#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

/// Where a strict read stopped: the key path from the document root ("data[2].section[0].answer_x") and why.
struct JsonReadError {
    std::string path;
    std::string message;

    [[nodiscard]] std::string Text() const { return path.empty() ? message : path + ": " + message; }
};

/// How the keys of one JSON object map onto the members of a record R, read strictly: an absent key leaves
/// the member at its default, an unknown key is ignored, and a value of another JSON type (a text where a
/// number belongs, an object where a list belongs, a fraction or an out-of-range number for an integer)
/// fails the whole read. Texts and null read as "" for strings; null reads as "absent" for optional records
/// and lists; null is never a number.
///
/// Each record type defines its mapping once, beside the record, as JsonMapping<R>::Of(). Reading moves
/// texts out of the parsed tree, so the tree given to Read is consumed.
template <class R> class JsonMapping {
public:
    struct Field {
        template <class T> Field(std::string_view key, T R::*member);

        std::string_view key;
        std::function<bool(R&, nlohmann::json&, JsonReadError&)> read;
    };

    JsonMapping(std::initializer_list<Field> fields);
    JsonMapping(const JsonMapping&) = delete; // the key index points into _fields
    JsonMapping& operator=(const JsonMapping&) = delete;

    /// The mapping of R; defined in R's source file.
    [[nodiscard]] static const JsonMapping& Of();

    /// Reads the members of `record` from `object`; on failure `record` is partly written.
    bool Read(nlohmann::json& object, R& record, JsonReadError& error) const;

    /// Parses a whole JSON document into a new record; nothing on a syntax error or a failed read.
    [[nodiscard]] static std::optional<R> Parse(std::string_view text, JsonReadError& error);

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

inline bool Mismatch(const nlohmann::json& value, std::string_view expected, JsonReadError& error) {
    error.path.clear();
    error.message = "expected " + std::string(expected) + ", found " + TypeName(value);
    return false;
}

/// Puts a key or an index in front of the path of an error found below it.
inline void Prefix(JsonReadError& error, const std::string& step) {
    if (error.path.empty() || error.path[0] == '[') {
        error.path = step + error.path;
    } else {
        error.path = step + "." + error.path;
    }
}

template <class Int> bool ReadInteger(nlohmann::json& value, Int& out, JsonReadError& error) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return Mismatch(value, "an integer in range", error);
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            return Mismatch(value, "an integer in range", error);
        }
        out = static_cast<Int>(v);
        return true;
    }
    return Mismatch(value, "an integer", error);
}

inline bool Read(nlohmann::json& value, std::int32_t& out, JsonReadError& error) {
    return ReadInteger(value, out, error);
}

inline bool Read(nlohmann::json& value, std::int64_t& out, JsonReadError& error) {
    return ReadInteger(value, out, error);
}

template <class Float>
requires std::is_floating_point_v<Float>
bool Read(nlohmann::json& value, Float& out, JsonReadError& error) {
    if (!value.is_number()) return Mismatch(value, "a number", error);
    out = value.get<Float>();
    return true;
}

inline bool Read(nlohmann::json& value, std::string& out, JsonReadError& error) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_string()) return Mismatch(value, "a text", error);
    out = std::move(value.get_ref<std::string&>());
    return true;
}

// Declared together so that each can reach the others whatever their nesting (a list of optional records...).
template <class S> bool Read(nlohmann::json& value, S& out, JsonReadError& error);
template <class S> bool Read(nlohmann::json& value, std::optional<S>& out, JsonReadError& error);
template <class S> bool Read(nlohmann::json& value, std::vector<S>& out, JsonReadError& error);

template <class S> bool Read(nlohmann::json& value, std::optional<S>& out, JsonReadError& error) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    return Read(value, out.emplace(), error);
}

template <class S> bool Read(nlohmann::json& value, std::vector<S>& out, JsonReadError& error) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_array()) return Mismatch(value, "a list", error);
    auto& elements = value.get_ref<nlohmann::json::array_t&>();
    out.clear();
    out.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!Read(elements[i], out.emplace_back(), error)) {
            Prefix(error, "[" + std::to_string(i) + "]");
            return false;
        }
    }
    return true;
}

// Records: any type with a mapping.
template <class S> bool Read(nlohmann::json& value, S& out, JsonReadError& error) {
    return JsonMapping<S>::Of().Read(value, out, error);
}

} // namespace json_mapping

template <class R>
template <class T>
JsonMapping<R>::Field::Field(std::string_view key, T R::*member)
    : key(key), read([member](R& record, nlohmann::json& value, JsonReadError& error) {
          return json_mapping::Read(value, record.*member, error);
      }) {}

template <class R> JsonMapping<R>::JsonMapping(std::initializer_list<Field> fields) : _fields(fields) {
    _byKey.reserve(_fields.size());
    for (const Field& field : _fields)
        _byKey.emplace(field.key, &field);
}

template <class R> bool JsonMapping<R>::Read(nlohmann::json& object, R& record, JsonReadError& error) const {
    if (!object.is_object()) return json_mapping::Mismatch(object, "an object", error);
    for (auto& [key, value] : object.get_ref<nlohmann::json::object_t&>()) {
        const auto found = _byKey.find(key);
        if (found == _byKey.end()) continue;
        if (!found->second->read(record, value, error)) {
            json_mapping::Prefix(error, key);
            return false;
        }
    }
    return true;
}

template <class R> std::optional<R> JsonMapping<R>::Parse(std::string_view text, JsonReadError& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = {"", e.what()};
        return std::nullopt;
    }
    std::optional<R> record(std::in_place);
    if (!Of().Read(document, *record, error)) return std::nullopt;
    return record;
}
