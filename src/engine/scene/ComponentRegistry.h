#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

/// The argument a layout gives a bound method: none, an int or a string.
using MethodArg = std::variant<std::monostate, int, std::string>;

/// A method of a component, chosen in a layout and bound to a control ("onClick").
struct MethodBinding {
    WeakRef<Node> target;
    std::string component; // class name on the target node
    std::string method;
    MethodArg arg;
    std::string targetPath; // as written in the layout, kept for re-resolution and messages
    /// Calls the method; logs an error when the target or method is gone.
    void Invoke() const;
    [[nodiscard]] bool Empty() const { return method.empty(); }
};

/// Context of a field being set from a layout: where node references are resolved and where errors point.
struct FieldContext {
    std::string file;     // layout or prefab file
    std::string nodePath; // node path inside that file
    // Node references and method targets are resolved after the whole tree exists; setters queue them here.
    std::vector<std::function<void(Node* fileRoot, std::string& error)>>* deferred = nullptr;
    // Names the layout being loaded gives to registered classes (its "aliases"); null for none.
    const std::map<std::string, std::string>* aliases = nullptr;

    /// The registered class a layout's class name stands for.
    [[nodiscard]] const std::string& ClassOf(const std::string& name) const {
        if (!aliases) return name;
        auto it = aliases->find(name);
        return it == aliases->end() ? name : it->second;
    }
};

/// Conversion between a field type and its JSON form in layouts. Specialised for every supported type.
template <class T, class Enable = void> struct FieldCodec;

/// Enumerations settable by name: specialise EnumNames<E>::Get() to return the name table.
template <class E> struct EnumNames;

/// Creates components by class name and describes which fields a layout may set and which methods it
/// may bind. Classes register from static initialisers through COMPONENT_CLASS below.
class ComponentRegistry {
public:
    struct FieldInfo {
        std::string name;
        // Sets the field from JSON; returns an error text ("" on success).
        std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> set;
        std::function<nlohmann::json(const Component&)> get;
        // Copies the field from one instance of the class to another (ComponentRegistry::Copy).
        std::function<void(const Component& from, Component& to)> copy;
        // Re-points node references after a copy; null for fields without references.
        std::function<void(Component&, const std::function<Node*(Node*)>& map)> remap;
    };
    struct MethodInfo {
        std::string name;
        int argKind = 0; // 0 none, 1 int, 2 string
        std::function<void(Component&, const MethodArg&)> invoke;
    };
    struct ClassInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        bool copyable = false; // the C++ type can be copied (ComponentRegistry::Copy)
        std::vector<FieldInfo> fields;
        std::vector<MethodInfo> methods;
        const ClassInfo* base = nullptr; // fields and methods of the base class are inherited
        std::string baseName;
        [[nodiscard]] const FieldInfo* FindField(const std::string& field) const;
        [[nodiscard]] const MethodInfo* FindMethod(const std::string& method) const;
    };

    template <class T> class Builder {
    public:
        explicit Builder(ClassInfo& info) : _info(info) {}
        /// Inherit the fields and methods of a registered base class.
        Builder& Base(const std::string& baseName) {
            _info.baseName = baseName;
            return *this;
        }
        template <class F> Builder& Field(const std::string& name, F T::*member);
        Builder& Method(const std::string& name, void (T::*fn)());
        Builder& Method(const std::string& name, void (T::*fn)(int));
        Builder& Method(const std::string& name, void (T::*fn)(std::string));
        Builder& Method(const std::string& name, void (T::*fn)(const std::string&));

    private:
        ClassInfo& _info;
    };

    static ComponentRegistry& Get();

    template <class T> Builder<T> Register(const std::string& name) {
        ClassInfo& info = AddClass(name, typeid(T));
        info.create = [] { return std::make_unique<T>(); };
        info.copyable = std::is_copy_constructible_v<T>;
        return Builder<T>(info);
    }

    /// New component of that class with its registered name set, or null for an unknown name.
    [[nodiscard]] std::unique_ptr<Component> Create(const std::string& name) const;
    [[nodiscard]] const ClassInfo* Find(const std::string& name) const;
    [[nodiscard]] const ClassInfo* Find(std::type_index type) const;
    /// Registered name of a component's dynamic type ("" when unregistered).
    [[nodiscard]] std::string NameOf(const Component& component) const;
    /// Registered name of a type, else its readable C++ name; for messages.
    [[nodiscard]] std::string TypeName(std::type_index type) const;
    /// A copy made from the registered fields: a new instance of the class with the same class name, enabled
    /// flag and values of every field the class and its bases registered (node references still point where
    /// the original's do; Node::Clone re-points them). Everything else starts as in a new instance: run state,
    /// callbacks added in code, its node. Null for unregistered classes and for classes whose C++ type cannot
    /// be copied (a member that owns a resource of its own): templates are copied without those.
    [[nodiscard]] std::unique_ptr<Component> Copy(const Component& component) const;
    /// Re-points every node-reference field of `component` through `map` (after a template copy).
    void RemapReferences(Component& component, const std::function<Node*(Node*)>& map) const;
    /// Sets a field by name; returns an error text ("" on success). Unknown field names are errors.
    std::string SetField(Component& component, const std::string& field, const nlohmann::json& value,
                         FieldContext& context) const;
    /// Calls a bound method by name; returns an error text ("" on success).
    std::string InvokeMethod(Component& component, const std::string& method, const MethodArg& arg) const;

    /// Sets the registered name on a component created in code (AddComponent<T>).
    static void SetClassName(Component& component, std::string name) { component._className = std::move(name); }

private:
    ClassInfo& AddClass(const std::string& name, std::type_index type);
    void ResolveBases() const;

    std::map<std::string, std::unique_ptr<ClassInfo>> _classes;
    std::vector<std::unique_ptr<ClassInfo>> _ignored; // second registrations of a taken name
    std::unordered_map<std::type_index, ClassInfo*> _byType;
    mutable bool _basesResolved = false;
};

} // namespace engine

#include "engine/scene/FieldCodec.inl"

/// Registers a component class from a static initialiser in its .cpp:
///   COMPONENT_CLASS(Image, b) { b.Field("color", &Image::color); }
#define COMPONENT_CLASS(Type, builder)                                                                                 \
    static void Register_##Type(::engine::ComponentRegistry::Builder<Type>& builder);                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool registered_##Type = [] {                                                               \
        auto b = ::engine::ComponentRegistry::Get().Register<Type>(#Type);                                             \
        Register_##Type(b);                                                                                            \
        return true;                                                                                                   \
    }();                                                                                                               \
    }                                                                                                                  \
    static void Register_##Type([[maybe_unused]] ::engine::ComponentRegistry::Builder<Type>& builder)
