// Field codecs: how each field type a layout may set is read from JSON and written back.
#pragma once

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

namespace engine {

Node* ResolveLayoutPath(Node* fileRoot, const std::string& path); // defined with the layout loader
std::string ParseColor(const nlohmann::json& j, Color& out);      // "#rrggbb[aa]" or [r,g,b(,a)] in 0..1

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static std::string Decode(const nlohmann::json& j, T& out, FieldContext&) {
        if (!j.is_boolean()) return "expected a boolean";
        out = j.get<bool>();
        return {};
    }
    static nlohmann::json Encode(const T& v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Decode(const nlohmann::json& j, T& out, FieldContext&) {
        if (!j.is_number_integer()) return "expected an integer";
        const bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) return "integer " + j.dump() + " out of range";
        out = j.get<T>();
        return {};
    }
    static nlohmann::json Encode(const T& v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Decode(const nlohmann::json& j, T& out, FieldContext&) {
        if (!j.is_number()) return "expected a number";
        out = j.get<T>();
        return {};
    }
    static nlohmann::json Encode(const T& v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static std::string Decode(const nlohmann::json& j, std::string& out, FieldContext&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return {};
    }
    static nlohmann::json Encode(const std::string& v) { return v; }
};

template <> struct FieldCodec<Color> {
    static std::string Decode(const nlohmann::json& j, Color& out, FieldContext&) { return ParseColor(j, out); }
    static nlohmann::json Encode(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
};

template <> struct FieldCodec<Vec2> {
    static std::string Decode(const nlohmann::json& j, Vec2& out, FieldContext&) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return "expected [x, y]";
        out = {j[0].get<float>(), j[1].get<float>()};
        return {};
    }
    static nlohmann::json Encode(const Vec2& v) { return nlohmann::json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vec3> {
    static std::string Decode(const nlohmann::json& j, Vec3& out, FieldContext&) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return "expected [x, y, z]";
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return {};
    }
    static nlohmann::json Encode(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <> struct FieldCodec<PictureRef> {
    static std::string Decode(const nlohmann::json& j, PictureRef& out, FieldContext&) {
        if (!j.is_string()) return "expected a picture path";
        out.path = j.get<std::string>();
        return {};
    }
    static nlohmann::json Encode(const PictureRef& v) { return v.path; }
};

template <> struct FieldCodec<TextAssetRef> {
    static std::string Decode(const nlohmann::json& j, TextAssetRef& out, FieldContext&) {
        if (!j.is_string()) return "expected a text asset path";
        out.path = j.get<std::string>();
        return {};
    }
    static nlohmann::json Encode(const TextAssetRef& v) { return v.path; }
};

/// Node references are paths from the root of the file being loaded, resolved once the tree exists.
template <> struct FieldCodec<WeakRef<Node>> {
    static std::string Decode(const nlohmann::json& j, WeakRef<Node>& out, FieldContext& ctx);
    static nlohmann::json Encode(const WeakRef<Node>& v);
    static void Remap(WeakRef<Node>& ref, const std::function<Node*(Node*)>& map);
};

/// {"target": "path", "component": "Class", "method": "Name", "arg": 1 | "text"}
template <> struct FieldCodec<MethodBinding> {
    static std::string Decode(const nlohmann::json& j, MethodBinding& out, FieldContext& ctx);
    static nlohmann::json Encode(const MethodBinding& v);
    static void Remap(MethodBinding& ref, const std::function<Node*(Node*)>& map);
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Decode(const nlohmann::json& j, E& out, FieldContext&) {
        if (j.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::Get()) {
                if (name == j.get<std::string>()) {
                    out = value;
                    return {};
                }
            }
            return "unknown value \"" + j.get<std::string>() + "\"";
        }
        if (j.is_number_integer()) {
            for (const auto& [name, value] : EnumNames<E>::Get()) {
                if (j.is_number_unsigned() ? j.get<std::uint64_t>() == static_cast<std::uint64_t>(value)
                                           : j.get<std::int64_t>() == static_cast<std::int64_t>(value)) {
                    out = value;
                    return {};
                }
            }
            return "unknown value " + j.dump();
        }
        return "expected an enumeration name";
    }
    static nlohmann::json Encode(const E& v) {
        for (const auto& [name, value] : EnumNames<E>::Get()) {
            if (value == v) return name;
        }
        return static_cast<int>(v);
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static std::string Decode(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) return "expected a list";
        out.clear();
        out.resize(j.size()); // sized up front: deferred resolvers keep element addresses
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldCodec<T>::Decode(j[i], out[i], ctx);
            if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
        }
        return {};
    }
    static nlohmann::json Encode(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : v)
            a.push_back(FieldCodec<T>::Encode(e));
        return a;
    }
};

template <class T> struct FieldCodec<std::map<std::string, T>> {
    static std::string Decode(const nlohmann::json& j, std::map<std::string, T>& out, FieldContext& ctx) {
        if (!j.is_object()) return "expected an object";
        out.clear();
        for (const auto& [key, value] : j.items()) {
            std::string error = FieldCodec<T>::Decode(value, out[key], ctx);
            if (!error.empty()) return "\"" + key + "\": " + error;
        }
        return {};
    }
    static nlohmann::json Encode(const std::map<std::string, T>& v) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [key, value] : v)
            o[key] = FieldCodec<T>::Encode(value);
        return o;
    }
};

template <class T>
concept RemappableField = requires(T& t, const std::function<Node*(Node*)>& m) {
    FieldCodec<T>::Remap(t, m);
};

template <class T>
template <class F>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(const std::string& name, F T::*member) {
    FieldInfo info;
    info.name = name;
    info.set = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        return FieldCodec<F>::Decode(j, static_cast<T&>(c).*member, ctx);
    };
    info.get = [member](const Component& c) { return FieldCodec<F>::Encode(static_cast<const T&>(c).*member); };
    info.copy = [member](const Component& from, Component& to) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    if constexpr (RemappableField<F>) {
        info.remap = [member](Component& c, const std::function<Node*(Node*)>& map) {
            FieldCodec<F>::Remap(static_cast<T&>(c).*member, map);
        };
    } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
        if constexpr (RemappableField<typename F::value_type>) {
            info.remap = [member](Component& c, const std::function<Node*(Node*)>& map) {
                for (auto& e : static_cast<T&>(c).*member)
                    FieldCodec<typename F::value_type>::Remap(e, map);
            };
        }
    }
    _info.fields.push_back(std::move(info));
    return *this;
}

template <class T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(const std::string& name, void (T::*fn)()) {
    _info.methods.push_back({name, 0, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
}

template <class T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(const std::string& name, void (T::*fn)(int)) {
    _info.methods.push_back({name, 1, [fn](Component& c, const MethodArg& a) {
                                 const int* v = std::get_if<int>(&a);
                                 (static_cast<T&>(c).*fn)(v ? *v : 0);
                             }});
    return *this;
}

template <class T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(const std::string& name,
                                                                     void (T::*fn)(std::string)) {
    _info.methods.push_back({name, 2, [fn](Component& c, const MethodArg& a) {
                                 const std::string* v = std::get_if<std::string>(&a);
                                 (static_cast<T&>(c).*fn)(v ? *v : std::string());
                             }});
    return *this;
}

template <class T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Method(const std::string& name,
                                                                     void (T::*fn)(const std::string&)) {
    _info.methods.push_back({name, 2, [fn](Component& c, const MethodArg& a) {
                                 const std::string* v = std::get_if<std::string>(&a);
                                 (static_cast<T&>(c).*fn)(v ? *v : std::string());
                             }});
    return *this;
}

} // namespace engine
