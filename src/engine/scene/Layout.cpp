/*
 * Builds a node tree from layout or prefab JSON, expanding prefabs in place. Load, LoadFromJson
 * and LoadPrefab lead into BuildFile, whose Build object creates the nodes depth first and then
 * resolves the references it queued against that file's own root. A "prefab" key goes back through
 * InstantiatePrefab to BuildFile, so a prefab is complete before the including node applies its
 * overrides. Nested builds share the loader's stack of open files, node count, aliases and parsed
 * prefabs. The first error ends the load; its text travels outward to Finish, which logs it.
 */
#include "engine/scene/Layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper than any screen needs; it stops a runaway file before the stack does.
constexpr int MAX_NODE_DEPTH = 100;
// A node is two levels of JSON (the object and its "children" list); the rest is room for field values.
constexpr JsonLimits LAYOUT_JSON_LIMITS{
    .maxDepth = 2 * MAX_NODE_DEPTH + 16, .maxBytes = std::size_t{16} << 20, .maxElements = std::size_t{1} << 20};

// CheckKeys rejects any other key, so a new node key has to be listed here as well as handled in
// NewNode or Apply.
constexpr std::array<std::string_view, 6> NODE_KEYS{"name", "active", "rect", "components", "children", "prefab"};

// What an "anchor" name in a rect stands for. The stretch flags mark the axes whose size ApplyRect
// resets to 0, and must agree with the axes on which anchorMin and anchorMax differ.
struct AnchorPreset {
    std::string_view name;
    Vec2 anchorMin, anchorMax, pivot;
    bool stretchX, stretchY;
};

// Here y = 1 is the top edge and y = 0 the bottom. The pivot lies on the same edge or corner as
// the anchors and in the middle of a stretched axis: "top-stretch" spans x from 0 to 1 at y = 1,
// with its pivot at (0.5, 1).
constexpr std::array<AnchorPreset, 16> ANCHOR_PRESETS{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, false, false},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, false, false},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, false, false},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, false, false},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, false, false},
    {"top-left", {0, 1}, {0, 1}, {0, 1}, false, false},
    {"top-right", {1, 1}, {1, 1}, {1, 1}, false, false},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}, false, false},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}, false, false},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, true, true},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}, true, false},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, true, false},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}, true, false},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}, false, true},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, false, true},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}, false, true},
}};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Parses a JSON file; on failure error names the file.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& name, json& out, std::string& error) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        error = name + ": cannot read the file";
        return false;
    }
    std::string what;
    if (!ParseJson(*text, out, what, LAYOUT_JSON_LIMITS)) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and what.
        std::size_t tag = what.starts_with("[json.exception.") ? what.find("] ") : std::string::npos;
        error = name + ": malformed JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return false;
    }
    return true;
}

// Names the rect key at fault; Build::Fail later puts the file and node path in front.
std::string RectError(std::string_view key, const std::string& what) { return "rect " + Quoted(key) + ": " + what; }

// Sets the rect keys given in j; "" or an error text.
std::string ApplyRect(RectTransform& rect, const json& j) {
    if (!j.is_object()) return "\"rect\" must be an object";
    // Vectors and floats hold no node references, so a context without a queue is enough.
    FieldContext none;
    // Applied before the other keys so that they can refine the preset: "anchor": "top" with
    // "pivot": [0.5, 0.5] keeps the top anchors but ends with a centred pivot.
    if (j.contains("anchor")) {
        const json& name = j["anchor"];
        const auto* preset =
            name.is_string() ? std::find_if(ANCHOR_PRESETS.begin(), ANCHOR_PRESETS.end(),
                                            [&](const AnchorPreset& p) { return p.name == name.get<std::string>(); })
                             : ANCHOR_PRESETS.end();
        if (preset == ANCHOR_PRESETS.end()) return RectError("anchor", "unknown preset " + name.dump());
        rect.anchorMin = preset->anchorMin;
        rect.anchorMax = preset->anchorMax;
        rect.pivot = preset->pivot;
        // Drops a size the node already had, for instance from its prefab. A "size" key in the
        // same rect still replaces this 0 in the loop below.
        if (preset->stretchX) rect.sizeDelta.x = 0;
        if (preset->stretchY) rect.sizeDelta.y = 0;
    }
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "anchor") {
            continue;
        } else if (key == "anchorMin") {
            error = FieldCodec<Vec2>::Decode(value, rect.anchorMin, none);
        } else if (key == "anchorMax") {
            error = FieldCodec<Vec2>::Decode(value, rect.anchorMax, none);
        } else if (key == "pivot") {
            error = FieldCodec<Vec2>::Decode(value, rect.pivot, none);
        } else if (key == "pos") {
            error = FieldCodec<Vec2>::Decode(value, rect.anchoredPosition, none);
        } else if (key == "size") {
            error = FieldCodec<Vec2>::Decode(value, rect.sizeDelta, none);
        } else if (key == "scale") {
            // Two numbers leave z at 1, so [2, 3] becomes (2, 3, 1). Everything else goes to the
            // Vec3 codec, and one message naming both accepted forms replaces whichever error came
            // back.
            Vec2 xy;
            if (value.is_array() && value.size() == 2) {
                error = FieldCodec<Vec2>::Decode(value, xy, none);
                if (error.empty()) rect.localScale = {xy.x, xy.y, 1};
            } else {
                error = FieldCodec<Vec3>::Decode(value, rect.localScale, none);
            }
            if (!error.empty()) error = "expected [x, y] or [x, y, z]";
        } else if (key == "rotation") {
            error = FieldCodec<float>::Decode(value, rect.localRotationZ, none);
        } else if (key == "z") {
            error = FieldCodec<float>::Decode(value, rect.localZ, none);
        } else {
            return "unknown rect key " + Quoted(key);
        }
        if (!error.empty()) return RectError(key, error);
    }
    return {};
}

// Whether c was created as, or is of the class behind, className.
bool IsOfClass(const Component& c, const std::string& className, const std::string& registered) {
    // A component made under an alias carries the alias as its name, so an entry using the same
    // word matches without the registry.
    if (c.ClassName() == className) return true;
    const auto& registry = ComponentRegistry::Get();
    const ComponentRegistry::ClassInfo* info = registry.Find(registered);
    // Compares the registered class of the exact dynamic type, so a component created under an
    // alias is also found by its real class name, and the reverse. A component of a derived class
    // does not match its base.
    return info && registry.Find(std::type_index(typeid(c))) == info;
}

} // namespace

/// The nodes of one file: builds them and collects the node references to resolve when the tree is complete.
class LayoutLoader::Build {
public:
    // One Build serves one file; a prefab inside it gets a Build of its own.
    Build(LayoutLoader& loader, std::string file) : _loader(loader), _file(std::move(file)) {}

    std::unique_ptr<Node> NewNode(const json& j, const std::string& parentPath, int depth);
    /// Resolves the collected references against the file's root; false with Error() set when one is missing.
    bool ResolveReferences(Node* root);
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    LayoutLoader& _loader;
    std::string _file;
    // Lookups in the order the fields were read. They hold pointers to fields of the nodes being
    // built, so they have to run while the tree is alive.
    std::vector<std::function<void(Node*, std::string&)>> _deferred;
    std::string _error;

    // Returns false so that callers can report and leave in one statement; FailNode does the same
    // for functions that return a node.
    bool Fail(const std::string& path, const std::string& message) {
        _error = _file + ": " + path + ": " + message;
        return false;
    }
    std::unique_ptr<Node> FailNode(const std::string& path, const std::string& message) {
        Fail(path, message);
        return nullptr;
    }
    // Run before a node's keys are applied, for new and overridden nodes alike, so a misspelt key
    // stops the load instead of being ignored.
    bool CheckKeys(const json& j, const std::string& path) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(NODE_KEYS.begin(), NODE_KEYS.end(), key) == NODE_KEYS.end())
                return Fail(path, "unknown node key " + Quoted(key));
        }
        return true;
    }
    bool Apply(Node& node, const json& j, const std::string& path, int depth);
    bool ApplyComponents(Node& node, const json& list, const std::string& path);
    bool ApplyFields(Component& component, const std::string& className, const json& entry, const std::string& path);
    bool ApplyChildren(Node& node, const json& list, const std::string& path, int depth);
};

// Creates a node, either empty or from its prefab, and then applies the entry's own keys on top.
// Returns null with _error set on failure.
std::unique_ptr<Node> LayoutLoader::Build::NewNode(const json& j, const std::string& parentPath, int depth) {
    std::string name;
    if (j.contains("name")) {
        // Paths are split at '/', so a name holding one could not be looked up. The message names
        // the parent, since this node has no usable name yet.
        const json& n = j["name"];
        if (!n.is_string() || n.get_ref<const std::string&>().empty() ||
            n.get_ref<const std::string&>().find('/') != std::string::npos)
            return FailNode(parentPath.empty() ? "(root)" : parentPath,
                            "\"name\" must be a non-empty string without '/'");
        name = n.get<std::string>();
    }
    // Until a prefab gives its root's name, messages call an unnamed node after its prefab or "Node".
    const json* prefab = j.contains("prefab") ? &j["prefab"] : nullptr;
    std::string label = name;
    if (label.empty() && prefab && prefab->is_string()) {
        const auto& ref = prefab->get_ref<const std::string&>();
        // "ui/Button" gives "Button". Without a slash, rfind returns npos, and npos + 1 wraps to
        // 0, so the whole text is kept.
        label = ref.substr(ref.rfind('/') + 1);
    }
    if (label.empty()) label = "Node";
    const std::string here = parentPath.empty() ? label : parentPath + "/" + label;
    // The file's root has depth 0, so depths 0 to 100 pass. A prefab's root takes the depth of the
    // node that includes it, which makes the limit hold across files.
    if (depth > MAX_NODE_DEPTH) return FailNode(here, "nodes nested deeper than " + std::to_string(MAX_NODE_DEPTH));
    if (!CheckKeys(j, here)) return nullptr;

    std::unique_ptr<Node> node;
    if (prefab) {
        if (!prefab->is_string()) return FailNode(here, "\"prefab\" must be a prefab path");
        // Writes straight into _error, and its message already names this place, so a failure
        // returns without FailNode, which would overwrite that text.
        node = _loader.InstantiatePrefab(prefab->get<std::string>(), depth, _file + ": " + here, _error);
        if (!node) return nullptr;
    } else {
        // Only nodes made here are counted. The nodes of a prefab reach this same line in the
        // prefab's own Build, once for each time it is included, so small files that include each
        // other widely still hit the limit.
        if (!_loader.CountNode()) {
            return FailNode(here, "the layout makes more than " + std::to_string(MAX_LAYOUT_NODES) + " nodes");
        }
        node = std::make_unique<Node>(label);
    }
    // Without a "name", an included prefab keeps the name its own file gave its root.
    if (!name.empty()) node->SetName(name);
    // Built again because the name may have come from the prefab; here was only a provisional
    // label for messages.
    const std::string path = parentPath.empty() ? node->Name() : parentPath + "/" + node->Name();
    if (!Apply(*node, j, path, depth)) return nullptr;
    return node;
}

// Applies an entry's keys to a node that is new, came from a prefab, or is a prefab's child being
// overridden. Keys that are absent leave the node as it is.
bool LayoutLoader::Build::Apply(Node& node, const json& j, const std::string& path, int depth) {
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return Fail(path, "\"active\" must be true or false");
        node.SetActive(j["active"].get<bool>());
    }
    if (j.contains("rect")) {
        std::string error = ApplyRect(node.Rect(), j["rect"]);
        if (!error.empty()) return Fail(path, error);
    }
    if (j.contains("components") && !ApplyComponents(node, j["components"], path)) return false;
    if (j.contains("children") && !ApplyChildren(node, j["children"], path, depth)) return false;
    return true;
}

bool LayoutLoader::Build::ApplyComponents(Node& node, const json& list, const std::string& path) {
    if (!list.is_array()) return Fail(path, "\"components\" must be a list");
    // Components the node had before (from a prefab) are each matched at most once, so a field is never set
    // twice: a list field set twice would leave its queued references pointing into freed elements.
    const std::size_t existing = node.Components().size();
    // Sized before the loop, so components added by this list are not candidates. Two "Image"
    // entries on a bare node make two components; if a prefab brought one, the first entry
    // overrides it and the second adds another.
    std::vector<bool> matched(existing, false);
    for (const json& entry : list) {
        if (!entry.is_object()) return Fail(path, "a component must be an object");
        if (!entry.contains("class") || !entry["class"].is_string()) return Fail(path, "a component needs a \"class\"");
        const std::string className = entry["class"].get<std::string>();
        Component* component = nullptr;
        // Takes the first unmatched component of the class, so several entries of one class pair
        // up with the prefab's components in order.
        for (std::size_t k = 0; k < existing && !component; ++k) {
            if (!matched[k] && IsOfClass(*node.Components()[k], className, _loader.ClassOf(className))) {
                matched[k] = true;
                component = node.Components()[k].get();
            }
        }
        if (!component) {
            std::unique_ptr<Component> created = ComponentRegistry::Get().Create(_loader.ClassOf(className));
            if (!created) return Fail(path, "unknown component class " + Quoted(className));
            // Created under an alias, the component answers to the alias: that is how an edition puts its
            // screen class where the game looks for another screen's name.
            ComponentRegistry::SetClassName(*created, className);
            component = node.AttachComponent(std::move(created));
        }
        if (!ApplyFields(*component, className, entry, path)) return false;
    }
    return true;
}

bool LayoutLoader::Build::ApplyFields(Component& component, const std::string& className, const json& entry,
                                      const std::string& path) {
    // Passes the queue and the aliases along, so that codecs can defer node lookups and translate
    // class names in method bindings.
    FieldContext context{_file, path, &_deferred, &_loader._aliases};
    for (const auto& [key, value] : entry.items()) {
        if (key == "class") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(path, className + " \"enabled\" must be true or false");
            component.SetEnabled(value.get<bool>());
            continue;
        }
        // One field may queue several lookups, a list of bindings for example. With 3 queued
        // before and 5 after SetField, the loop below wraps entries 3 and 4 only, so earlier ones
        // do not get a second prefix.
        const std::size_t queued = _deferred.size();
        std::string error = ComponentRegistry::Get().SetField(component, key, value, context);
        if (!error.empty()) return Fail(path, error);
        // References resolve later; their errors still name this file, node and field.
        std::string prefix = _file;
        prefix.append(": ").append(path).append(": field ").append(Quoted(key)).append(" of ").append(className);
        prefix.append(": ");
        for (std::size_t i = queued; i < _deferred.size(); ++i) {
            // The old function moves into the capture before the wrapper takes its slot, so order
            // and count stay the same. A failure then reads like: menu.json: Root/Panel: field
            // "target" of Image: no node at "Title".
            _deferred[i] = [resolve = std::move(_deferred[i]), prefix](Node* root, std::string& e) {
                resolve(root, e);
                if (!e.empty()) e.insert(0, prefix);
            };
        }
    }
    return true;
}

bool LayoutLoader::Build::ApplyChildren(Node& node, const json& list, const std::string& path, int depth) {
    if (!list.is_array()) return Fail(path, "\"children\" must be a list");
    const std::size_t existing = node.ChildCount();
    // As with components, the size is fixed before the loop, so children added by this list are
    // not overridden by its later entries.
    std::vector<bool> matched(existing, false); // prefab children, each overridden at most once
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        if (!entry.is_object()) return Fail(path, "child " + std::to_string(i) + " is not a node object");
        // Only a plain named entry can override a prefab's child. One with "prefab" or without a
        // name makes a new child, and a name of the wrong type falls through to NewNode, which
        // reports it.
        if (!entry.contains("prefab") && entry.contains("name") && entry["name"].is_string()) {
            const auto& name = entry["name"].get_ref<const std::string&>();
            std::size_t k = 0;
            // Takes the first unmatched child of that name, so a second entry with the same name
            // goes to the next such child, or to a new node when none is left.
            while (k < existing && (matched[k] || node.Child(k)->Name() != name))
                ++k;
            if (k < existing) {
                matched[k] = true;
                std::string childPath = path;
                childPath.append("/").append(name);
                // NewNode is bypassed for a child that exists already, so the key check has to be
                // made here. Its depth and its place in the node count were settled when the
                // prefab was built.
                if (!CheckKeys(entry, childPath) || !Apply(*node.Child(k), entry, childPath, depth + 1)) return false;
                continue;
            }
        }
        std::unique_ptr<Node> child = NewNode(entry, path, depth + 1);
        if (!child) return false;
        node.AddChild(std::move(child));
    }
    return true;
}

// Must run after NewNode has returned the whole tree, because a field may name a node that comes
// later in the file. Stops at the first missing one.
bool LayoutLoader::Build::ResolveReferences(Node* root) {
    for (const auto& resolve : _deferred) {
        resolve(root, _error);
        if (!_error.empty()) return false;
    }
    return true;
}

LayoutLoader::LayoutLoader() : LayoutLoader(std::vector<std::filesystem::path>{Assets::BundledRoot()}) {}

// The order of the roots is their priority: ReadPrefab takes the first one that has the file.
LayoutLoader::LayoutLoader(std::vector<std::filesystem::path> searchRoots) : _roots(std::move(searchRoots)) {}

std::unique_ptr<Node> LayoutLoader::Load(const std::filesystem::path& file) {
    // The stack and the node count belong to one load. Parsed prefabs in _prefabs are not reset
    // here, so later loads with this loader reuse them.
    _stack.clear();
    _nodesMade = 0;
    json document;
    std::string error;
    if (!ReadJsonFile(file, file.string(), document, error)) return Finish(nullptr, error);
    // The file itself heads the chain, so a prefab that includes it is a cycle too.
    std::error_code ec;
    _stack.push_back({std::filesystem::weakly_canonical(file, ec).string(), file.string()});
    std::unique_ptr<Node> tree = BuildFile(document, file.string(), 0, error);
    _stack.clear();
    return Finish(std::move(tree), error);
}

// No entry goes on the stack, since the document has no file of its own that a prefab could
// include; fileName serves only for messages.
std::unique_ptr<Node> LayoutLoader::LoadFromJson(const nlohmann::json& document, const std::string& fileName) {
    _stack.clear();
    _nodesMade = 0;
    std::string error;
    std::unique_ptr<Node> tree = BuildFile(document, fileName, 0, error);
    return Finish(std::move(tree), error);
}

std::unique_ptr<Node> LayoutLoader::LoadPrefab(const std::string& prefab) {
    _stack.clear();
    _nodesMade = 0;
    std::string error;
    // There is no including node here, so the prefab's own name stands in as the place in
    // messages.
    std::unique_ptr<Node> tree = InstantiatePrefab(prefab, 0, "prefab " + Quoted(prefab), error);
    return Finish(std::move(tree), error);
}

// Common end of the three load functions. A finished tree clears the error of an earlier load; a
// null tree stores and logs the new one.
std::unique_ptr<Node> LayoutLoader::Finish(std::unique_ptr<Node> tree, std::string error) {
    _error = tree ? std::string() : std::move(error);
    if (!_error.empty()) Log::Error(_error);
    return tree;
}

std::unique_ptr<Node> LayoutLoader::BuildFile(const nlohmann::json& document, const std::string& file, int depth,
                                              std::string& error) {
    try {
        const json* root = &document;
        // A document is either a node itself or a wrapper with "root" and optional "aliases".
        // "aliases" without "root" is read as a node and fails as an unknown key.
        if (document.is_object() && document.contains("root")) {
            for (const auto& [key, value] : document.items()) {
                if (key != "root" && key != "aliases") {
                    error = file + ": unknown key " + Quoted(key) + " beside \"root\"";
                    return nullptr;
                }
            }
            // Read before any node is built, since components and method bindings look class names
            // up through them. They are kept in the loader, so prefabs included below see them
            // too.
            if (document.contains("aliases")) {
                const json& aliases = document["aliases"];
                if (!aliases.is_object()) {
                    error = file + ": \"aliases\" must map names to component classes";
                    return nullptr;
                }
                for (const auto& [alias, existing] : aliases.items()) {
                    const ComponentRegistry::ClassInfo* info =
                        existing.is_string() ? ComponentRegistry::Get().Find(ClassOf(existing.get<std::string>()))
                                             : nullptr;
                    if (!info) {
                        error = file + ": alias " + Quoted(alias) + ": unknown component class " + existing.dump();
                        return nullptr;
                    }
                    // Pointing at the class itself, an alias of an alias still finds it.
                    _aliases[alias] = info->name;
                }
            }
            root = &document["root"];
        }
        if (!root->is_object()) {
            error = file + ": expected a node object";
            return nullptr;
        }
        // With a Build for each file, a prefab's references resolve against the prefab's root.
        // They can name nodes inside the prefab, not nodes of the file that includes it.
        Build build(*this, file);
        std::unique_ptr<Node> tree = build.NewNode(*root, "", depth);
        if (!tree || !build.ResolveReferences(tree.get())) {
            error = build.Error();
            return nullptr;
        }
        return tree;
    } catch (const json::exception& e) {
        // Every value is type-checked before use; this is the backstop that keeps a bad file from crashing us.
        error = file + ": unexpected JSON: " + e.what();
        return nullptr;
    }
}

// Finds and parses a prefab, refuses cycles, and builds a new tree from it each time. The depth is
// passed on unchanged because the prefab's root takes the place of the including node.
std::unique_ptr<Node> LayoutLoader::InstantiatePrefab(const std::string& prefab, int depth, const std::string& where,
                                                      std::string& error) {
    std::string file;
    std::string key;
    // Points into the _prefabs cache. Building this prefab may add others to that cache, so its
    // container must not move elements on insertion.
    const json* document = ReadPrefab(prefab, file, key, error);
    if (!document) {
        // Before the file was found the fault is the including node's; after, it is inside the prefab.
        error = file.empty() ? where + ": " + error : error + " (included at " + where + ")";
        return nullptr;
    }
    // Looks only at files being built right now, so the same prefab may appear many times side by
    // side. Keys are canonical paths, so two spellings of one file still count as the same.
    auto seen = std::find_if(_stack.begin(), _stack.end(), [&](const StackEntry& e) { return e.key == key; });
    if (seen != _stack.end()) {
        std::string chain;
        // Starts at the repeated file, not at the head of the stack. If X includes A, A includes B
        // and B includes A, the message shows A -> B -> A.
        for (auto it = seen; it != _stack.end(); ++it)
            chain += it->name + " -> ";
        error = where + ": prefab cycle: " + chain + prefab;
        return nullptr;
    }
    _stack.push_back({key, prefab});
    std::unique_ptr<Node> tree = BuildFile(*document, file, depth, error);
    // Popped on success and failure alike; otherwise a later sibling using the same prefab would
    // look like a cycle.
    _stack.pop_back();
    // Each level adds its note on the way out, so the text lists the including places from the
    // innermost outward.
    if (!tree) error += " (included at " + where + ")";
    return tree;
}

// Returns the parsed prefab from the cache or from disk, or null with error set. file stays empty
// until a candidate is found, and InstantiatePrefab relies on that to word its message.
const nlohmann::json* LayoutLoader::ReadPrefab(const std::string& prefab, std::string& file, std::string& key,
                                               std::string& error) {
    if (!Assets::IsSafeName(prefab)) {
        error = "unsafe prefab path " + Quoted(prefab) + " (it must stay inside the asset folders)";
        return nullptr;
    }
    // "ui/Button" becomes "ui/Button.json". Whatever follows a dot in the last part counts as an
    // extension, so "Button.v2" is looked up exactly as written.
    const std::string relative = std::filesystem::path(prefab).has_extension() ? prefab : prefab + ".json";
    std::error_code ec;
    for (const std::filesystem::path& root : _roots) {
        std::optional<std::filesystem::path> found = Assets::FileInside(root, relative);
        if (!found) continue;
        const std::filesystem::path& candidate = *found;
        file = candidate.string();
        key = std::filesystem::weakly_canonical(candidate, ec).string();
        // Cached under the canonical path, so different spellings of a prefab share one parsed
        // document.
        if (auto cached = _prefabs.find(key); cached != _prefabs.end()) return &cached->second;
        json document;
        // A file that is found but cannot be read or parsed ends the search; a later root is not
        // tried in its place, so the fault is not hidden.
        if (!ReadJsonFile(candidate, file, document, error)) return nullptr;
        return &_prefabs.emplace(key, std::move(document)).first->second;
    }
    std::string searched;
    for (const std::filesystem::path& root : _roots)
        searched += (searched.empty() ? "" : ", ") + root.string();
    error = "no prefab " + Quoted(prefab) + " in " + (searched.empty() ? "(no search folders)" : searched);
    return nullptr;
}

} // namespace engine
