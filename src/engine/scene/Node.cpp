#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// What a tree keeps at its root: nodes and components wait here for the end of the frame.
struct TreeState {
    Engine* world = nullptr;
    WorldBase* base = nullptr;
    std::vector<WeakRef<Node>> destroyQueue;
    std::vector<std::unique_ptr<Component>> removed;
    std::size_t lastPassSize = 0;
    std::shared_ptr<TweenManager> detachedTweens; // made by the tween room, which knows the type
};

TreeState& Node::Tree() {
    Node* root = Root();
    if (!root->_tree) root->_tree = std::make_unique<TreeState>();
    return *root->_tree;
}

Engine* Node::GetWorld() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    return n->_tree ? n->_tree->world : nullptr;
}

WorldBase* Node::GetWorldBase() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    return n->_tree ? n->_tree->base : nullptr;
}

std::shared_ptr<TweenManager>& Node::DetachedTweensSlot() { return Tree().detachedTweens; }

bool IsBeingDestroyed(const Node& node) {
    if (node.IsLive()) return false; // marking a node takes its whole subtree out of the live tree
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n->IsPendingDestroy()) return true;
    }
    return false;
}

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Orphans this root was to free would be lost otherwise; the rest of its queue dies with the tree below.
    if (_tree) {
        for (const WeakRef<Node>& ref : _tree->destroyQueue) {
            Node* n = ref.Get();
            if (n && n != this && n->_orphaned && !n->_parent) delete n;
        }
        _tree->destroyQueue.clear();
    }
    // Components see OnDisable/OnDestroy while the subtree still exists; then children go, last to first.
    for (auto& c : _components)
        c->Teardown();
    while (!_children.empty())
        _children.pop_back();
    _components.clear();
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent)
        n = n->_parent;
    return n;
}

Node* Node::Child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    raw->_parent = this;
    if (index < 0 || static_cast<std::size_t>(index) >= _children.size()) {
        _children.push_back(std::move(child));
    } else {
        _children.insert(_children.begin() + index, std::move(child));
    }
    raw->RefreshHierarchy();
    return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!_parent) return nullptr;
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

void Node::SetParent(Node* parent) {
    if (parent == _parent || parent == this) return;
    for (Node* p = parent; p; p = p->_parent) {
        if (p == this) return; // would make a cycle
    }
    Node& oldRoot = *Root();
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return; // a root cannot be moved by itself: its owner holds it
    if (parent) {
        parent->AddChild(std::move(self));
    } else {
        // Nobody would own it: keep it out of the tree but alive until the end of its old tree's frame.
        _orphaned = true;
        RefreshHierarchy();
        self.release()->QueueDestroy(oldRoot);
    }
}

int Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : n->_children) {
            if (c->_name == step) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

Node* Node::FindDeep(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_name == name) return c.get();
        if (Node* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->_parent)
        chain.push_back(n);
    std::string path;
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (!path.empty()) path += '/';
        path += chain[i]->_name;
    }
    return path;
}

void Node::MakeWorldRoot(Engine* world, WorldBase* base) {
    Tree().world = world;
    Tree().base = base;
    _worldRoot = true;
    RefreshHierarchy();
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchy();
}

void Node::RefreshHierarchy() {
    RefreshFlags();
    FireLifecycle();
}

void Node::RefreshFlags() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    _live = (_worldRoot || (_parent && _parent->_live)) && !_pendingDestroy;
    for (const auto& child : _children)
        child->RefreshFlags();
}

void Node::FireLifecycle() {
    // Callbacks may add, remove or move components and children: walk a snapshot and skip whatever left this
    // node meanwhile. What was added has been refreshed by AddChild / AttachComponent already.
    std::vector<WeakRef<Component>> components;
    components.reserve(_components.size());
    for (const auto& c : _components)
        components.push_back(c->Ref());
    std::vector<WeakRef<Node>> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child->Ref());

    for (const WeakRef<Component>& ref : components) {
        Component* c = ref.Get();
        if (c && c->_node == this) c->RefreshLive();
    }
    for (const WeakRef<Node>& ref : children) {
        Node* child = ref.Get();
        if (child && child->_parent == this) child->FireLifecycle();
    }
}

void Node::CollectUpdatable(std::vector<Component*>& out) const {
    for (const auto& c : _components) {
        if (c->IsActiveAndEnabled()) out.push_back(c.get());
    }
    for (const auto& child : _children) {
        if (child->_live && child->_activeInHierarchy) child->CollectUpdatable(out);
    }
}

void Node::UpdateTree() {
    if (!_live || !_activeInHierarchy) return;
    // Nodes and components are freed only at the end of the frame (FlushDestroyed), so plain pointers
    // stay valid for the whole pass; one removed meanwhile is torn down and skipped.
    TreeState& tree = Tree();
    std::vector<Component*> pass;
    pass.reserve(tree.lastPassSize);
    CollectUpdatable(pass);
    tree.lastPassSize = pass.size();
    // Every Start of the pass runs before the first Update, so an Update may rely on its peers having started.
    for (Component* c : pass)
        c->RunStartIfNeeded();
    for (Component* c : pass) {
        if (c->_started && c->IsActiveAndEnabled()) c->Update();
    }
}

void Node::Destroy() { QueueDestroy(*Root()); }

void Node::QueueDestroy(Node& queueRoot) {
    if (_pendingDestroy) return;
    _pendingDestroy = true;
    queueRoot.Tree().destroyQueue.push_back(Ref());
    RefreshHierarchy(); // the subtree leaves the live tree now: disabled, no more updates
}

void Node::FlushDestroyed() {
    if (!_tree) return;
    // Destruction callbacks may mark more nodes; keep going until the queue is empty.
    while (!_tree->destroyQueue.empty()) {
        std::vector<WeakRef<Node>> batch;
        batch.swap(_tree->destroyQueue);
        for (const WeakRef<Node>& ref : batch) {
            Node* n = ref.Get();
            if (!n) continue;
            if (n->_parent) {
                std::unique_ptr<Node> owned = n->DetachFromParent();
                owned.reset();
            } else if (n->_orphaned) {
                delete n;
            }
            // A root owned elsewhere stays allocated; it has already left the live tree.
        }
    }
    _tree->removed.clear();
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_node = this;
    if (raw->_className.empty()) raw->_className = ComponentRegistry::Get().NameOf(*raw);
    _components.push_back(std::move(component));
    raw->RefreshLive();
    return raw;
}

void Node::RemoveComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == _components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    owned->Teardown();
    // Freed with the nodes at the end of the frame: the update pass and callers up the stack may still
    // hold it (a component that removes itself in its own Update).
    Tree().removed.push_back(std::move(owned));
}

Component* Node::GetComponent(std::string_view className) const {
    for (const auto& c : _components) {
        if (c->ClassName() == className) return c.get();
    }
    // Created under another name of the same class (an alias, or the class's own name behind an alias).
    const auto& registry = ComponentRegistry::Get();
    const ComponentRegistry::ClassInfo* wanted = registry.Find(std::string(className));
    if (!wanted) return nullptr;
    for (const auto& c : _components) {
        const Component& component = *c;
        if (registry.Find(std::type_index(typeid(component))) == wanted) return c.get();
    }
    return nullptr;
}

Vec2 Node::ParentSize() const { return _parent ? _parent->Size() : Vec2{}; }

Vec2 Node::Size() const {
    if (!_parent) return _rect.sizeDelta;
    Vec2 ps = ParentSize();
    Vec2 span{(_rect.anchorMax.x - _rect.anchorMin.x) * ps.x, (_rect.anchorMax.y - _rect.anchorMin.y) * ps.y};
    return span + _rect.sizeDelta;
}

engine::Rect Node::LocalRect() const {
    Vec2 size = Size();
    return {-_rect.pivot.x * size.x, -_rect.pivot.y * size.y, size.x, size.y};
}

Affine Node::LocalMatrix() const {
    Vec2 pos = _rect.anchoredPosition;
    if (_parent) {
        Vec2 ps = ParentSize();
        Vec2 pmin{-_parent->_rect.pivot.x * ps.x, -_parent->_rect.pivot.y * ps.y};
        Vec2 amin{pmin.x + _rect.anchorMin.x * ps.x, pmin.y + _rect.anchorMin.y * ps.y};
        Vec2 amax{pmin.x + _rect.anchorMax.x * ps.x, pmin.y + _rect.anchorMax.y * ps.y};
        Vec2 ref{amin.x + (amax.x - amin.x) * _rect.pivot.x, amin.y + (amax.y - amin.y) * _rect.pivot.y};
        pos = ref + _rect.anchoredPosition;
    }
    return Affine::Translate(pos) * Affine::Rotate(_rect.localRotationZ) *
           Affine::Scale({_rect.localScale.x, _rect.localScale.y});
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Node* p = _parent; p; p = p->_parent)
        m = p->LocalMatrix() * m;
    return m;
}

Vec2 Node::WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

void Node::SetWorldPosition(Vec2 position) {
    Vec2 inParent = _parent ? _parent->WorldMatrix().Inverse().Apply(position) : position;
    Vec2 current = LocalMatrix().Apply({0, 0});
    _rect.anchoredPosition += inParent - current;
}

void Node::SetSize(Vec2 size) {
    Vec2 now = Size();
    _rect.sizeDelta += size - now;
}

namespace {

std::unique_ptr<Node> CloneTree(const Node& source, std::unordered_map<const Node*, Node*>& map,
                                std::vector<Component*>& copies) {
    auto copy = std::make_unique<Node>(source.Name());
    map[&source] = copy.get();
    copy->Rect() = source.Rect();
    copy->SetActive(source.ActiveSelf());
    for (const auto& c : source.Components()) {
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            const std::string name = c->ClassName().empty() ? "an unregistered class" : "\"" + c->ClassName() + "\"";
            Log::Warning(source.Path() + ": a component of " + name + " cannot be copied; the copy goes without it");
            continue;
        }
        ComponentRegistry::SetClassName(*cc, c->ClassName());
        copies.push_back(copy->AttachComponent(std::move(cc)));
    }
    for (const auto& child : source.Children())
        copy->AddChild(CloneTree(*child, map, copies));
    return copy;
}

} // namespace

std::unique_ptr<Node> Node::Clone() const {
    std::unordered_map<const Node*, Node*> map;
    std::vector<Component*> copies;
    std::unique_ptr<Node> copy = CloneTree(*this, map, copies);
    auto remap = [&map](Node* n) -> Node* {
        auto it = map.find(n);
        return it == map.end() ? n : it->second;
    };
    for (Component* c : copies)
        ComponentRegistry::Get().RemapReferences(*c, remap);
    return copy;
}

Node* Instantiate(const Node& source, Node* parent) {
    std::unique_ptr<Node> copy = source.Clone();
    return parent ? parent->AddChild(std::move(copy)) : copy.release();
}

void Node::LogMissingComponent(std::string_view path, const std::type_info& type) const {
    const std::string wanted = ComponentRegistry::Get().TypeName(type);
    const std::string lookup = Path() + ": no " + wanted + " at \"" + std::string(path) + "\": ";
    // Walk again to name the first step that is missing.
    const Node* reached = this;
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (step.empty()) continue;
        const Node* next = reached->Find(step);
        if (!next) {
            Log::Error(lookup + reached->Path() + " has no child \"" + std::string(step) + "\"");
            return;
        }
        reached = next;
    }
    Log::Error(lookup + reached->Path() + " has no " + wanted + " component");
}

} // namespace engine
