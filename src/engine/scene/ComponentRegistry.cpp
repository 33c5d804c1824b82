/*
 * Keeps a table of component classes, by name and by C++ type, and uses it to create, copy and
 * edit components without knowing their classes. AddClass hands out an entry to be filled in, with
 * its base given only by name. The first Find after a registration turns those names into
 * pointers, so lookups have to start from Find for inherited fields and methods to be seen.
 * Operations on an existing component look it up by its dynamic type, and SetField and
 * InvokeMethod report failure as a text that is empty on success.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    // The table of component classes, filled by static registration before main and only read after:
    // a type table like the language's own, not run state.
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::FieldInfo* ComponentRegistry::ClassInfo::FindField(const std::string& field) const {
    // Goes from the class up to its bases, so a field registered again in a derived class hides
    // the base's field of that name.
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
    // The new class may be the base that others name, so every link is worked out again at the
    // next Find.
    _basesResolved = false;
    // For a new name this leaves a null pointer in the map, which is why `added` is tested before
    // the type is read.
    auto [it, added] = _classes.try_emplace(name);
    if (!added && it->second->type != type) {
        // Replacing the entry would leave the first type's lookups dangling; keep the first one.
        Log::Error("component class \"" + name + "\" is registered twice; the second registration is ignored");
        // The caller still needs an entry to fill. This one is in neither map, so no lookup finds
        // it, and being held by pointer it stays put when the vector grows.
        _ignored.push_back(std::make_unique<ClassInfo>());
        return *_ignored.back();
    }
    it->second = std::make_unique<ClassInfo>();
    ClassInfo& info = *it->second;
    info.name = name;
    info.type = type;
    _byType[type] = &info;
    return info;
}

void ComponentRegistry::ResolveBases() const {
    if (_basesResolved) return;
    _basesResolved = true;
    for (const auto& [name, info] : _classes) {
        // Cleared first because a link from an earlier pass may no longer hold.
        info->base = nullptr;
        if (info->baseName.empty()) continue;
        auto it = _classes.find(info->baseName);
        if (it == _classes.end()) {
            Log::Error("component class \"" + name + "\" names an unknown base class \"" + info->baseName + "\"");
            continue;
        }
        info->base = it->second.get();
    }
    // A loop of bases would make field lookups run forever: cut it where it closes.
    for (const auto& [name, info] : _classes) {
        std::vector<const ClassInfo*> chain;
        for (const ClassInfo* c = info.get(); c && c->base; c = c->base) {
            chain.push_back(c);
            // Example: A names B and B names A. From A the chain is A, then A and B; B's base is
            // already in it, so B loses its base while A keeps B.
            if (std::find(chain.begin(), chain.end(), c->base) != chain.end()) {
                Log::Error("component class \"" + c->name + "\" inherits from itself");
                const_cast<ClassInfo*>(c)->base = nullptr; // every ClassInfo is owned here
                break;
            }
        }
    }
}

const ComponentRegistry::ClassInfo* ComponentRegistry::Find(const std::string& name) const {
    ResolveBases();
    auto it = _classes.find(name);
    return it == _classes.end() ? nullptr : it->second.get();
}

const ComponentRegistry::ClassInfo* ComponentRegistry::Find(std::type_index type) const {
    ResolveBases();
    // Matches the exact type only: a class derived from a registered one but not registered itself
    // is not found.
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const ClassInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Component> c = info->create();
    c->_className = name;
    return c;
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    // Component has virtual functions, so typeid gives the class of the object itself and not of
    // the reference.
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    return info ? info->name : std::string();
}

std::string ComponentRegistry::TypeName(std::type_index type) const {
    if (const ClassInfo* info = Find(type)) return info->name;
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::unique_ptr<Component> ComponentRegistry::Copy(const Component& component) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    if (!info || !info->copyable) return nullptr;
    // Starting from a newly created object is what leaves the node and the lifecycle flags at
    // their defaults; only the name, the enabled flag and the registered fields are carried over.
    std::unique_ptr<Component> copy = info->create();
    copy->_className = component._className;
    copy->_enabled = component._enabled;
    std::vector<const ClassInfo*> chain; // the class, then its bases
    for (const ClassInfo* c = info; c; c = c->base)
        chain.push_back(c);
    // Bases go first, so where a derived class registers the same field again its copy comes last
    // and stands.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        for (const FieldInfo& f : (*c)->fields)
            f.copy(component, *copy);
    }
    return copy;
}

void ComponentRegistry::RemapReferences(Component& component, const std::function<Node*(Node*)>& map) const {
    for (const ClassInfo* c = Find(std::type_index(typeid(component))); c; c = c->base) {
        for (const FieldInfo& f : c->fields) {
            // Fields without a remap function are passed over.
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
    // The message names the component's own class, even when the field was found in one of its
    // bases.
    return error.empty() ? error : "field \"" + field + "\" of " + info->name + ": " + error;
}

std::string ComponentRegistry::InvokeMethod(Component& component, const std::string& method,
                                            const MethodArg& arg) const {
    const ClassInfo* info = Find(std::type_index(typeid(component)));
    if (!info) return "class of component \"" + component.ClassName() + "\" is not registered";
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return "unknown method \"" + method + "\" of " + info->name;
    m->invoke(component, arg);
    // Empty means the method was found and called; whatever it did itself is not reported.
    return {};
}

} // namespace engine
