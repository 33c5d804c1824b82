// Layout files and prefabs: JSON turned into node trees.
//
// A file is a node object, or a document {"aliases": {"PlayLayer": "QuizPlayLayer"}, "root": node}. Each alias
// makes the first name create the class registered under the second, answering to the first; aliases hold for
// what this loader builds from then on (a world's layouts and prefabs), never for another loader.
//
// A node object; every key is optional, an unknown key is an error:
//   "name":       "btn_start"                          (default "Node", or the prefab root's name; no '/')
//   "active":     true | false
//   "rect":       {"anchor": preset, "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                  "pos": [x, y], "size": [w, h], "scale": [x, y] | [x, y, z], "rotation": degrees, "z": n}
//   "components": [{"class": "Image", "enabled": true, <field>: value, ...}, ...]
//   "children":   [node, ...]
//   "prefab":     "prefabs/Name"
//
// Rect: "pos" is the pivot's offset from the anchors' reference point, "size" the size delta (the size itself
// when the anchors meet at one point), "rotation" counter-clockwise about z. "anchor" is applied first and the
// other keys override it. Point presets "center", "top", "bottom", "left", "right", "top-left", "top-right",
// "bottom-left", "bottom-right" put both anchors and the pivot on that point of the parent. Stretch presets
// span the parent on one axis or both and zero the size delta on the axes they stretch: "stretch" (both),
// "top-stretch", "middle-stretch", "bottom-stretch" (horizontal, pivot on that edge or the middle),
// "stretch-left", "stretch-center", "stretch-right" (vertical).
//
// Component fields are those the class registered (COMPONENT_CLASS); values are checked against the field's type:
// numbers, booleans, strings, colours ("#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] in 0..1), [x, y],
// [x, y, z], enumeration names, asset paths, lists, node references and method bindings. A node reference is a
// path from the root of the file it is written in, without the root's name ("TopLayer/btn_start"; "" is the
// root; a path that starts with the root's name is accepted too); it is resolved once that file's tree is built.
// A method binding is {"target": path, "component": class, "method": name, "arg": int | string}; the method must
// be registered for the class and "arg" must match what it takes.
//
// "prefab" instantiates prefabs/Name.json, looked up in the search roots in order (an overlay folder first, then
// the bundled asset root); a prefab name must stay inside them (no "..", no absolute path, no backslash). The
// node's own keys given alongside override or extend the prefab's root: "name", "active" and the rect keys
// replace the prefab's values; each component entry sets fields on the prefab root's first not yet matched
// component of that class, or adds a new component; each child without "prefab" whose name matches a child of
// the prefab is applied onto it by the same rules, any other child is added. References inside a prefab are
// resolved within the prefab; references in the overrides within the including file. A prefab that includes
// itself, directly or through others, is an error. A prefab file that links out of its search folder is not
// found there. One load makes at most MAX_LAYOUT_NODES nodes, prefab instances included, so a few files that
// include each other many times cannot fan out into millions.
//
// Every error names the file and the node path and stops the load:
//   assets/layouts/standard.json: Canvas/TopLayer/btn_start: unknown component class "Foo"
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {

/// Builds detached node trees from layout files and prefabs. The trees are not live: components get Awake and
/// the rest of their lifecycle once the tree is added under the world root. Parsed prefab files are cached.
class LayoutLoader {
public:
    /// Nodes one Load, LoadFromJson or LoadPrefab may make; far more than any edition's screens.
    static constexpr std::size_t MAX_LAYOUT_NODES = 10000;

    /// Prefabs are looked up in the bundled asset root only.
    LayoutLoader();
    /// Prefabs are looked up in these folders, first match wins (an overlay folder, then the bundled root).
    explicit LayoutLoader(std::vector<std::filesystem::path> searchRoots);

    /// The tree of a layout file, or null with LastError() set and logged.
    [[nodiscard]] std::unique_ptr<Node> Load(const std::filesystem::path& file);
    /// The tree of an already parsed layout; fileName is what errors name.
    [[nodiscard]] std::unique_ptr<Node> LoadFromJson(const nlohmann::json& document, const std::string& fileName);
    /// A new instance of a prefab ("prefabs/Name") from the search roots, or null with LastError() set.
    [[nodiscard]] std::unique_ptr<Node> LoadPrefab(const std::string& prefab);

    /// The error of the last failed load ("" after a successful one).
    [[nodiscard]] const std::string& LastError() const { return _error; }
    [[nodiscard]] const std::vector<std::filesystem::path>& SearchRoots() const { return _roots; }
    /// The layouts' aliases this loader has read.
    [[nodiscard]] const std::map<std::string, std::string>& Aliases() const { return _aliases; }
    /// Forgets parsed prefabs; the next instance reads its file again.
    void ClearCache() { _prefabs.clear(); }

    /// The registered class a layout's class name stands for.
    [[nodiscard]] const std::string& ClassOf(const std::string& name) const {
        auto it = _aliases.find(name);
        return it == _aliases.end() ? name : it->second;
    }

private:
    class Build; // one file being turned into a tree

    struct StackEntry {
        std::string key;  // resolved file, to detect cycles
        std::string name; // as written, for messages
    };

    std::vector<std::filesystem::path> _roots;
    std::map<std::string, nlohmann::json> _prefabs; // resolved file -> parsed document
    std::map<std::string, std::string> _aliases;    // a layout's name -> registered class
    std::vector<StackEntry> _stack;                 // prefabs being instantiated, outermost first
    std::string _error;
    std::size_t _nodesMade = 0; // by the load under way

    // Counts one more node of the load; false once past MAX_LAYOUT_NODES.
    bool CountNode() { return ++_nodesMade <= MAX_LAYOUT_NODES; }

    std::unique_ptr<Node> Finish(std::unique_ptr<Node> tree, std::string error);
    // Builds a whole file (aliases, root, its references); depth counts the nodes above it.
    std::unique_ptr<Node> BuildFile(const nlohmann::json& document, const std::string& file, int depth,
                                    std::string& error);
    // where: "file: node path" of the including node, for messages.
    std::unique_ptr<Node> InstantiatePrefab(const std::string& prefab, int depth, const std::string& where,
                                            std::string& error);
    // The parsed prefab file and its name for messages, or null with error set.
    const nlohmann::json* ReadPrefab(const std::string& prefab, std::string& file, std::string& key,
                                     std::string& error);
};

} // namespace engine
