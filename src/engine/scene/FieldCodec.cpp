/*
 * Converts colours, node references and method bindings between layout JSON and component fields,
 * and calls bound methods. A reference is decoded in two steps: Decode checks the JSON and queues
 * a lookup in the FieldContext, and the queued function fills the WeakRef once the file's tree is
 * complete. The decoded field must therefore stay at its address until that queue has run. Errors
 * travel as text, with an empty string for success.
 */
#include <algorithm>
#include <array>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A node's path below its tree's root, without the root's own name: the form layouts write.
std::string PathBelowRoot(const Node& node) {
    // Climbs from the node and prepends each name, stopping at the node without a parent: Button
    // under Panel under Root gives "Button", then "Panel/Button". The root itself gives "".
    std::string path;
    for (const Node* n = &node; n->Parent(); n = n->Parent())
        path.insert(0, path.empty() ? n->Name() : n->Name() + "/");
    return path;
}

// Queues the lookup of `path` for when the file's tree is complete; `assign` receives the node.
std::string QueueNodeLookup(FieldContext& ctx, const std::string& path, std::function<void(Node*)> assign) {
    // An empty result only means the lookup is queued; a missing node is reported when the queue
    // runs.
    if (!ctx.deferred) return "node references can only be set while a layout is loaded";
    ctx.deferred->push_back([path, assign = std::move(assign)](Node* fileRoot, std::string& error) {
        Node* node = ResolveLayoutPath(fileRoot, path);
        if (!node) {
            error = "no node at \"" + path + "\"";
            return;
        }
        assign(node);
    });
    return {};
}

// Reads exactly two hex digits into 0..1, so "80" gives 128 / 255, about 0.502. from_chars stops
// at the first bad character, so the check on end is what rejects "1g" instead of reading it as 1.
bool ParseHexByte(std::string_view two, float& out) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (ec != std::errc() || end != two.data() + two.size()) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

} // namespace

Node* ResolveLayoutPath(Node* fileRoot, const std::string& path) {
    if (!fileRoot) return nullptr;
    if (path.empty() || path == ".") return fileRoot;
    if (Node* node = fileRoot->Find(path)) return node;
    // A path copied from an error message starts with the root's own name.
    const std::string& rootName = fileRoot->Name();
    // Tried only after Find failed, so a node really found under that path wins.
    if (path == rootName) return fileRoot;
    if (path.size() > rootName.size() && path.compare(0, rootName.size(), rootName) == 0 &&
        path[rootName.size()] == '/') {
        return fileRoot->Find(std::string_view(path).substr(rootName.size() + 1));
    }
    return nullptr;
}

std::string ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return R"(expected "#rrggbb" or "#rrggbbaa")";
        std::array<float, 4> parts{0, 0, 0, 1};
        // Pair i starts at character 1 + 2 * i. Seven characters give i = 0..2 and leave alpha at
        // 1; nine also give i = 3.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            if (!ParseHexByte(std::string_view(text).substr(1 + i * 2, 2), parts[i]))
                return "bad hex digits in colour \"" + text + "\"";
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return {};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        std::array<float, 4> parts{0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return "colour components must be numbers";
            parts[i] = j[i].get<float>();
            if (parts[i] < 0.0f || parts[i] > 1.0f) return "colour components are 0..1, got " + j[i].dump();
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return {};
    }
    return R"(expected "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a])";
}

std::string FieldCodec<WeakRef<Node>>::Decode(const nlohmann::json& j, WeakRef<Node>& out, FieldContext& ctx) {
    out.Reset();
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected a node path";
    WeakRef<Node>* slot = &out;
    return QueueNodeLookup(ctx, j.get<std::string>(), [slot](Node* node) { *slot = node->Ref(); });
}

nlohmann::json FieldCodec<WeakRef<Node>>::Encode(const WeakRef<Node>& v) {
    // A reference whose node is gone encodes as null, which Decode reads back as an empty
    // reference.
    const Node* node = v.Get();
    return node ? nlohmann::json(PathBelowRoot(*node)) : nlohmann::json();
}

void FieldCodec<WeakRef<Node>>::Remap(WeakRef<Node>& ref, const std::function<Node*(Node*)>& map) {
    Node* node = ref.Get();
    if (!node) return;
    // Null from the map clears the reference, so a copy does not keep pointing into the original's
    // tree.
    Node* mapped = map(node);
    if (mapped == node) return;
    if (mapped) {
        ref = mapped->Ref();
    } else {
        ref.Reset();
    }
}

std::string FieldCodec<MethodBinding>::Decode(const nlohmann::json& j, MethodBinding& out, FieldContext& ctx) {
    out = {};
    if (j.is_null()) return {};
    if (!j.is_object()) return R"(expected {"target": path, "component": class, "method": name})";
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            return "unknown key \"" + key + "\" in a method binding";
    }
    for (const char* key : {"target", "component", "method"}) {
        if (!j.contains(key) || !j[key].is_string())
            return std::string("method binding needs a string \"") + key + "\"";
    }
    out.targetPath = j["target"].get<std::string>();
    out.component = j["component"].get<std::string>();
    out.method = j["method"].get<std::string>();

    // The alias is resolved only for this check. out.component keeps the name as written, because
    // Invoke asks the node for its component by that name.
    const ComponentRegistry::ClassInfo* info = ComponentRegistry::Get().Find(ctx.ClassOf(out.component));
    if (!info) return "unknown component class \"" + out.component + "\"";
    const ComponentRegistry::MethodInfo* method = info->FindMethod(out.method);
    if (!method) return "unknown method \"" + out.method + "\" of " + out.component;
    // A missing "arg" and an explicit null look the same from here on: a method without an
    // argument accepts both, a string method rejects both.
    const nlohmann::json arg = j.value("arg", nlohmann::json());
    switch (method->argKind) {
    case 0:
        if (!arg.is_null()) return "method \"" + out.method + "\" of " + out.component + " takes no argument";
        break;
    case 1: {
        int value = 0;
        if (!FieldCodec<int>::Decode(arg, value, ctx).empty())
            return "method \"" + out.method + "\" of " + out.component + " takes an integer \"arg\"";
        out.arg = value;
        break;
    }
    default:
        if (!arg.is_string()) return "method \"" + out.method + "\" of " + out.component + " takes a string \"arg\"";
        out.arg = arg.get<std::string>();
        break;
    }
    MethodBinding* slot = &out;
    return QueueNodeLookup(ctx, out.targetPath, [slot](Node* node) { slot->target = node->Ref(); });
}

nlohmann::json FieldCodec<MethodBinding>::Encode(const MethodBinding& v) {
    if (v.Empty()) return nullptr;
    // Writes the path as it was read, not the target's present path.
    nlohmann::json j = {{"target", v.targetPath}, {"component", v.component}, {"method", v.method}};
    if (const int* i = std::get_if<int>(&v.arg)) j["arg"] = *i;
    if (const std::string* s = std::get_if<std::string>(&v.arg)) j["arg"] = *s;
    return j;
}

// Only the node needs re-pointing; component and method are names, looked up at each call.
void FieldCodec<MethodBinding>::Remap(MethodBinding& ref, const std::function<Node*(Node*)>& map) {
    FieldCodec<WeakRef<Node>>::Remap(ref.target, map);
}

// Decode checked that the class has the method, not that the target node carries such a component,
// and the target may disappear later. Both are looked up at each call, and a miss is logged rather
// than returned. An empty binding does nothing.
void MethodBinding::Invoke() const {
    if (Empty()) return;
    const std::string what = component + "." + method;
    Node* node = target.Get();
    if (!node) {
        Log::Error("cannot call " + what + ": its target \"" + targetPath + "\" is gone");
        return;
    }
    Component* c = node->GetComponent(component);
    if (!c) {
        Log::Error("cannot call " + what + ": " + node->Path() + " has no " + component + " component");
        return;
    }
    std::string error = ComponentRegistry::Get().InvokeMethod(*c, method, arg);
    if (!error.empty()) Log::Error("cannot call " + what + " on " + node->Path() + ": " + error);
}

} // namespace engine
