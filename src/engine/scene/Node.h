#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Engine;
class TweenManager;
class WorldBase;
struct TreeState;

/// A node of the scene tree: a name, owned children in order, owned components, an active flag and a
/// rect transform. A tree is "live" when its root was made a world root (the engine's scene root);
/// components of detached trees (templates) never receive lifecycle calls until they join a live tree.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] WeakRef<Node> Ref() const { return _life.Ref(); }

    // --- tree ---
    [[nodiscard]] Node* Parent() const { return _parent; }
    [[nodiscard]] Node* Root();
    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    [[nodiscard]] Node* Child(std::size_t index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    /// Adds a new empty child at the end.
    Node* CreateChild(std::string name);
    /// Takes ownership; index < 0 appends.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    /// Moves this node under another parent (at the end); the world position is not kept. A root cannot be
    /// moved (its owner holds it); SetParent(nullptr) takes the node out of the tree and destroys it at the
    /// end of the frame.
    void SetParent(Node* parent);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// "A/B/C" walks child names from this node; "" is this node. Null when a step is missing.
    [[nodiscard]] Node* Find(std::string_view path) const;
    /// First node of that name anywhere below this one (depth first, in child order), or null.
    [[nodiscard]] Node* FindDeep(std::string_view name) const;
    /// The first T on the node at `path` (as Find walks it). When there is none, logs an error that names
    /// this node's path and the missing step or type, and returns null.
    template <class T> [[nodiscard]] T* FindComponent(std::string_view path) const {
        T* found = FindComponentOrNull<T>(path);
        if (!found) LogMissingComponent(path, typeid(T));
        return found;
    }
    /// As FindComponent, without the error: for callers to whom a missing part is an ordinary case.
    template <class T> [[nodiscard]] T* FindComponentOrNull(std::string_view path) const {
        const Node* node = Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    /// Path from the root, "Canvas/TopLayer/btn_start"; used in error messages.
    [[nodiscard]] std::string Path() const;
    /// Marks this node as the root of the live tree of `world`: its components start receiving lifecycle
    /// calls. A test may make a world root without an engine (world null): nothing is scheduled then.
    /// `base` is the same world as the engine's rooms see it.
    void MakeWorldRoot(Engine* world = nullptr, WorldBase* base = nullptr);
    /// The world this node's tree belongs to (through its root), or null for a detached tree or a root
    /// made without an engine.
    [[nodiscard]] Engine* GetWorld() const;
    /// The same world as the engine's rooms below it reach it.
    [[nodiscard]] WorldBase* GetWorldBase() const;
    /// Tweens made for a tree outside any world go here and never play. (TweenManager.cpp)
    [[nodiscard]] TweenManager& DetachedTweens();
    [[nodiscard]] bool IsLive() const { return _live; }
    /// One update pass over this live subtree, in tree order: Start for every active and enabled component
    /// that has not started yet, then Update for each of them. Components that appear during the pass
    /// wait for the next one; components that go away are skipped.
    void UpdateTree();

    // --- activity ---
    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- deferred destruction ---
    /// Marks this node (and so its subtree) for destruction at the end of the frame.
    void Destroy();
    [[nodiscard]] bool IsPendingDestroy() const { return _pendingDestroy; }
    /// Destroys every node of this tree marked since the last call (call it on the root); the frame loop
    /// runs it once per frame on the scene.
    void FlushDestroyed();

    // --- components ---
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    /// Tears the component down now (OnDisable, OnDestroy); it is freed at the end of the frame.
    void RemoveComponent(Component* component);
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    template <class T> [[nodiscard]] T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// The first component created under className on this node, else the first of the class that name
    /// stands for (through an alias).
    [[nodiscard]] Component* GetComponent(std::string_view className) const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T> [[nodiscard]] T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent) {
            if (auto* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // --- rect transform ---
    [[nodiscard]] RectTransform& Rect() { return _rect; }
    [[nodiscard]] const RectTransform& Rect() const { return _rect; }
    /// Size of this node's rectangle, from its anchors in the parent's rect and its size delta.
    [[nodiscard]] Vec2 Size() const;
    /// This node's rectangle in its own local space (origin at the pivot).
    [[nodiscard]] engine::Rect LocalRect() const;
    /// Local space to the parent's local space.
    [[nodiscard]] Affine LocalMatrix() const;
    /// Local space to the root's space (the canvas, origin at its centre, y up).
    [[nodiscard]] Affine WorldMatrix() const;
    /// The pivot in root space.
    [[nodiscard]] Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    /// Sets sizeDelta so that the rectangle has the given size.
    void SetSize(Vec2 size);

    /// A copy of this subtree (names, activity, rects, copyable components and their settings),
    /// detached; node references inside the subtree are re-pointed into the copy.
    [[nodiscard]] std::unique_ptr<Node> Clone() const;

private:
    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false; // part of the tree under a world root
    bool _worldRoot = false;
    bool _pendingDestroy = false;
    bool _orphaned = false; // released by SetParent(nullptr); freed by FlushDestroyed
    LifeToken<Node> _life{this};
    std::unique_ptr<TreeState> _tree; // kept by a root: its destroy queue, its world

    [[nodiscard]] TreeState& Tree();
    /// Where the tree keeps its detached tweens (DetachedTweens makes them).
    [[nodiscard]] std::shared_ptr<TweenManager>& DetachedTweensSlot();
    void QueueDestroy(Node& queueRoot);

    // Recomputes activity and liveness here and below, then fires the lifecycle calls that changed; the
    // flags of the whole subtree are settled before any callback runs, so callbacks see a consistent tree.
    void RefreshHierarchy();
    void RefreshFlags();
    void FireLifecycle();
    void CollectUpdatable(std::vector<Component*>& out) const;
    void LogMissingComponent(std::string_view path, const std::type_info& type) const;
    [[nodiscard]] Vec2 ParentSize() const;
    std::unique_ptr<Node> DetachFromParent();
};

/// Copies a template under a parent (the copy goes live with the parent).
Node* Instantiate(const Node& source, Node* parent);

/// True when the node or one of its ancestors is marked for destruction at the end of the frame: timers
/// and tweens treat it as gone already.
[[nodiscard]] bool IsBeingDestroyed(const Node& node);

} // namespace engine
