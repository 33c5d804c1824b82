/*
 * Delivers a call by name to the components of one node and counts those that took it. The node is
 * looked up by name, with the root tried first, and each component's class is then looked up in
 * the registry to see whether it has the method.
 */
#include "engine/scene/SendMessage.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

int SendMessage(Node& root, std::string_view nodeName, std::string_view method, const MethodArg& arg) {
    Node* receiver = root.Name() == nodeName ? &root : root.FindDeep(nodeName);
    const std::string what = std::string(method) + " to \"" + std::string(nodeName) + "\"";
    if (!receiver) {
        Log::Error("cannot send " + what + ": no such node");
        return 0;
    }
    const ComponentRegistry& registry = ComponentRegistry::Get();
    int taken = 0;
    // A receiver may destroy itself in the call; walk a snapshot of checked references.
    std::vector<WeakRef<Component>> components;
    for (const auto& c : receiver->Components())
        components.push_back(c->Ref());
    for (const WeakRef<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        // typeid on the dereferenced component gives its run-time class, so the lookup uses the
        // derived class and not Component.
        const ComponentRegistry::ClassInfo* info = registry.Find(std::type_index(typeid(*c)));
        if (!info || !info->FindMethod(std::string(method))) continue;
        // An empty string from the registry means the call went through.
        if (registry.InvokeMethod(*c, std::string(method), arg).empty()) ++taken;
    }
    if (taken == 0) Log::Error("cannot send " + what + ": no component there has that method");
    return taken;
}

} // namespace engine
