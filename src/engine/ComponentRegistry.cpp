/*
 * Keeps the table of component classes and uses it to create, copy, fill and call components by
 * name. Classes are held by name, with a second index by C++ type for work that starts from an
 * existing component. Both Find overloads first link each class to its base, and the field and
 * method searches depend on those links. Failures come back as null or as an error text, where an
 * empty text means success.
 */
#include "engine/ComponentRegistry.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// Built on the first call, so code that runs during static initialization can already register
// classes, whatever the order of the source files.
ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

// Searches this class first and then its bases, so a field of a derived class hides a base field
// of the same name. The base links must be resolved, which holds for a ClassInfo obtained from
// Find.
const ComponentRegistry::FieldInfo* ComponentRegistry::ClassInfo::FindField(const std::string& field) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const FieldInfo& f : c->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const ComponentRegistry::MethodInfo* ComponentRegistry::ClassInfo::FindMethod(const std::string& method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        for (const MethodInfo& m : c->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

ComponentRegistry::ClassInfo& ComponentRegistry::AddClass(const std::string& name, std::type_index type) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move: the ClassInfo stays at its heap address when its owner goes into the
    // map, so this reference and the pointer in _byType remain valid.
    ClassInfo& ref = *info;
    _classes[name] = std::move(info);
    _byType[type] = &ref;
    // Makes the next lookup link the bases again, now with the new class included.
    _basesResolved = false;
    return ref;
}

// Linking waits for the first lookup because a derived class may be registered before its base.
// Base names are matched against registered classes, not aliases; an unknown one gives a null
// link, which ends the search there.
void ComponentRegistry::ResolveBases() const {
    if (_basesResolved) return;
    for (const auto& [name, info] : _classes) {
        if (info->baseName.empty()) continue;
        auto it = _classes.find(info->baseName);
        info->base = it == _classes.end() ? nullptr : it->second.get();
    }
    _basesResolved = true;
}

bool ComponentRegistry::RegisterAlias(const std::string& alias, const std::string& existing) {
    if (!Find(existing)) return false;
    _aliases[alias] = existing;
    return true;
}

void ComponentRegistry::RemoveAlias(const std::string& alias) { _aliases.erase(alias); }

// An alias is tried before the class names, so an alias spelled like a registered class takes that
// class's place until RemoveAlias.
const ComponentRegistry::ClassInfo* ComponentRegistry::Find(const std::string& name) const {
    ResolveBases();
    auto alias = _aliases.find(name);
    const std::string& real = alias == _aliases.end() ? name : alias->second;
    auto it = _classes.find(real);
    return it == _classes.end() ? nullptr : it->second.get();
}

// Matches the exact type only: an unregistered subclass of a registered class is not found.
const ComponentRegistry::ClassInfo* ComponentRegistry::Find(std::type_index type) const {
    ResolveBases();
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const ClassInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Component> c = info->create();
    // Created under an alias, the component answers to the alias: that is how an edition puts its
    // screen class where the game looks for another screen's name.
    c->_className = name;
    return c;
}

// Gives the registered name even for a component created under an alias. If "A" is an alias of
// "B", Create("A") stores "A" in the component, yet NameOf returns "B".
std::string ComponentRegistry::NameOf(const Component& component) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    return info ? info->name : std::string();
}

std::unique_ptr<Component> ComponentRegistry::Copy(const Component& component) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    if (!info || !info->copy) return nullptr;
    return info->copy(component);
}

// Walks the whole base chain, since each ClassInfo lists only its own fields and inherited
// references need mapping too. Fields without a remap function are passed over.
void ComponentRegistry::RemapReferences(Component& component, const std::function<Node*(Node*)>& map) const {
    for (const ClassInfo* c = Find(std::type_index(typeid(component))); c; c = c->base) {
        for (const FieldInfo& f : c->fields) {
            if (f.remap) f.remap(component, map);
        }
    }
}

std::string ComponentRegistry::SetField(Component& component, const std::string& field, const nlohmann::json& value,
                                        FieldContext& context) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    if (!info) return "class of component \"" + component.ClassName() + "\" is not registered";
    const FieldInfo* f = info->FindField(field);
    if (!f) return "unknown field \"" + field + "\" of " + info->name;
    std::string error = f->set(component, value, context);
    // Names the component's own class even when the field was found in a base, so the message
    // points at the component being filled.
    return error.empty() ? error : "field \"" + field + "\" of " + info->name + ": " + error;
}

std::string ComponentRegistry::InvokeMethod(Component& component, const std::string& method,
                                            const MethodArg& arg) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    if (!info) return "class of component \"" + component.ClassName() + "\" is not registered";
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return "unknown method \"" + method + "\" of " + info->name;
    m->invoke(component, arg);
    return {};
}

} // namespace engine
