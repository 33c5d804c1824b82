#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

/// Typed reading of single values out of a dynamically parsed JSON dictionary (keys mapped to texts,
/// 64-bit integers, doubles, booleans, lists, dictionaries or null), with diagnostic dumps of what was
/// there when a read fails. Used for small server answers whose shape is not a fixed record.
///
/// Value types (bool and numbers) reject null; reference types (std::string, nlohmann::json and its list
/// and dictionary types) and std::optional<number> accept it and read it as "" or empty. Numbers and
/// booleans convert into one another, fractions to the nearest integer (halves to even), and a value that
/// does not fit fails; a text never converts to a number.
class JsonUtility_QZ {
public:
    template <class T> static bool GetData(const nlohmann::json& data, const std::string& key, T& value);

    template <class T> [[nodiscard]] static T GetDefaultValue() { return T{}; }

    template <class T> [[nodiscard]] static constexpr bool IsNullable() { return IsOptional<T>::value; }

    /// Whether `data` is a dictionary with an entry `key`.
    [[nodiscard]] static bool IsKeyData(const nlohmann::json& data, const std::string& key);

    /// One log line per element, recursively; nested collections follow their line, four blanks deeper.
    static void DumpLog(const nlohmann::json& collection, const std::string& indent);

    /// Name of a readable type in the log texts ("int32", "string", "int64?").
    template <class T> [[nodiscard]] static std::string TypeName();
    /// Name of the type a dynamic reader gives a value ("int64", "double", "list", "dictionary", "null").
    [[nodiscard]] static std::string TypeName(const nlohmann::json& value);

private:
    template <class T> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type { using Inner = U; };

    template <class T> struct Underlying { using Type = T; };
    template <class U> struct Underlying<std::optional<U>> { using Type = U; };

    template <class T>
    static constexpr bool IS_REFERENCE =
        std::is_same_v<T, std::string> || std::is_same_v<T, nlohmann::json> ||
        std::is_same_v<T, nlohmann::json::array_t> || std::is_same_v<T, nlohmann::json::object_t>;

    // Numbers and booleans into a primitive target; false with `error` when the value does not fit.
    template <class Target> static bool ConvertPrimitive(const nlohmann::json& v, Target& out, std::string& error);
    // The same value when it already has the target's shape.
    template <class Target> static bool Assign(const nlohmann::json& v, Target& out);

    static void WarnNotFound(const std::string& key);
    static void WarnNull(const std::string& typeName, const std::string& key);
    static void WarnMismatch(const std::string& typeName, const nlohmann::json& v, const std::string& key);
    static void WarnException(const std::string& typeName, const std::string& key, const std::string& what);
    static void LogFailure(const std::string& typeName, const std::string& key, const nlohmann::json& data);
};

template <class T> std::string JsonUtility_QZ::TypeName() {
    if constexpr (IsOptional<T>::value) {
        return TypeName<typename IsOptional<T>::Inner>() + "?";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<T>) {
        return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, nlohmann::json::array_t>) {
        return "list";
    } else if constexpr (std::is_same_v<T, nlohmann::json::object_t>) {
        return "dictionary";
    } else {
        static_assert(std::is_same_v<T, nlohmann::json>, "JsonUtility_QZ cannot read this type");
        return "object";
    }
}

template <class Target>
bool JsonUtility_QZ::ConvertPrimitive(const nlohmann::json& v, Target& out, std::string& error) {
    if constexpr (std::is_same_v<Target, bool>) {
        out = v.is_boolean() ? v.get<bool>() : v.get<double>() != 0.0;
        return true;
    } else if constexpr (std::is_floating_point_v<Target>) {
        out = v.is_boolean() ? Target(v.get<bool>() ? 1 : 0) : v.get<Target>();
        return true;
    } else {
        using Limits = std::numeric_limits<Target>;
        if (v.is_boolean()) {
            out = v.get<bool>() ? 1 : 0;
            return true;
        }
        if (v.is_number_float()) {
            const double rounded = std::nearbyint(v.get<double>());
            if (!(rounded >= static_cast<double>(Limits::min()) && rounded <= static_cast<double>(Limits::max()))) {
                error = "value " + v.dump() + " is out of range for " + TypeName<Target>();
                return false;
            }
            out = static_cast<Target>(rounded);
            return true;
        }
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                                                 : std::in_range<Target>(v.get<std::int64_t>());
        if (!fits) {
            error = "value " + v.dump() + " is out of range for " + TypeName<Target>();
            return false;
        }
        out = v.is_number_unsigned() ? static_cast<Target>(v.get<std::uint64_t>())
                                     : static_cast<Target>(v.get<std::int64_t>());
        return true;
    }
}

template <class Target> bool JsonUtility_QZ::Assign(const nlohmann::json& v, Target& out) {
    if constexpr (std::is_same_v<Target, nlohmann::json>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<Target, std::string>) {
        if (!v.is_string()) return false;
        out = v.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<Target, nlohmann::json::array_t>) {
        if (!v.is_array()) return false;
        out = v.get_ref<const nlohmann::json::array_t&>();
        return true;
    } else if constexpr (std::is_same_v<Target, nlohmann::json::object_t>) {
        if (!v.is_object()) return false;
        out = v.get_ref<const nlohmann::json::object_t&>();
        return true;
    } else {
        return false;
    }
}

template <class T> bool JsonUtility_QZ::GetData(const nlohmann::json& data, const std::string& key, T& value) {
    using Target = typename Underlying<T>::Type;
    const std::string typeName = TypeName<T>();
    value = GetDefaultValue<T>();

    if (!data.is_object()) {
        WarnException(typeName, key, "data is a " + TypeName(data) + ", not a dictionary");
        LogFailure(typeName, key, data);
        return false;
    }
    const auto entry = data.find(key);
    if (entry == data.end()) {
        WarnNotFound(key);
        LogFailure(typeName, key, data);
        return false;
    }
    const nlohmann::json& v = *entry;
    if (v.is_null()) {
        if constexpr (IS_REFERENCE<T> || IsNullable<T>()) {
            return true; // the default is the null of these types
        } else {
            WarnNull(typeName, key);
            LogFailure(typeName, key, data);
            return false;
        }
    }
    if constexpr (std::is_arithmetic_v<Target>) {
        if (v.is_number() || v.is_boolean()) {
            Target converted{};
            std::string error;
            if (!ConvertPrimitive(v, converted, error)) {
                WarnException(typeName, key, error);
                LogFailure(typeName, key, data);
                return false;
            }
            value = converted;
            return true;
        }
    } else {
        if (Assign(v, value)) return true;
    }
    WarnMismatch(typeName, v, key);
    LogFailure(typeName, key, data);
    return false;
}
