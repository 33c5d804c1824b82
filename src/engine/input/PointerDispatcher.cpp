/*
 * Works in three parts: finding the node under the pointer, remembering which nodes a press
 * involved, and calling the handler interfaces on them. Process feeds samples through in order;
 * most kinds refresh hover before they press, drag, release or scroll. Press records the up, click
 * and drag nodes, Move and Release act on that record, and UpdateHover compares the stored chain
 * with a new one. Nodes are kept as weak references between steps, because a handler called in one
 * step may destroy what the next one would use.
 */
#include "engine/input/PointerDispatcher.h"

#include "engine/widgets/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

template <class H> Node* HandlerNode(Node* from) { return PointerDispatcher::NearestHandler<H>(from); }

// Calls every active handler of kind H on the node. Handlers may remove components or change the
// tree, so the targets are held weakly and checked before each call.
template <class H, class F> void Send(Node* node, PointerEventData& event, F call) {
    if (!node) return;
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : node->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.push_back(c->Ref());
    }
    for (const WeakRef<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Cleared for each handler, so a mark left by one component does not reach the next one on
        // the same node.
        event.used = false;
        call(*dynamic_cast<H*>(c), event);
    }
}

// Depth first: an inactive node hides its whole subtree, and the node's own components are tried
// only after every child has missed.
Node* RaycastBelow(Node* node, Vec2 point) {
    if (!node->ActiveInHierarchy() || !node->IsLive()) return nullptr;
    // Children draw over their parent and later siblings over earlier ones: test in reverse draw order.
    for (auto child = node->Children().rbegin(); child != node->Children().rend(); ++child) {
        if (Node* hit = RaycastBelow(child->get(), point)) return hit;
    }
    for (const auto& c : node->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* target = dynamic_cast<const IRaycastTarget*>(c.get()); target && target->RaycastHit(point)) {
            return node;
        }
    }
    return nullptr;
}

bool Contains(const std::vector<WeakRef<Node>>& chain, const Node* node) {
    return std::any_of(chain.begin(), chain.end(), [node](const WeakRef<Node>& r) { return r.Get() == node; });
}

} // namespace

Node* PointerDispatcher::Raycast(Node* root, Vec2 canvasPoint) {
    if (!root) return nullptr;
    // Only what is drawn can be hit: with canvases, their trees, the last drawn first. A tree without
    // any canvas is taken as drawn in tree order.
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(*root);
    if (canvases.empty()) return RaycastBelow(root, canvasPoint);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Node* hit = RaycastBelow((*canvas)->GetNode(), canvasPoint)) return hit;
    }
    return nullptr;
}

void PointerDispatcher::Reset() { *this = PointerDispatcher{}; }

void PointerDispatcher::Process(Node* root, const std::vector<PointerSample>& samples) {
    using A = PointerSample::Action;
    for (const PointerSample& s : samples) {
        // Taken before _position is overwritten. Cancel and Leave keep the last position, so their
        // coordinates are not used.
        Vec2 delta = s.canvas - _position;
        if (s.action != A::Leave && s.action != A::Cancel) {
            _position = s.canvas;
            _present = true;
        }
        switch (s.action) {
        case A::Move:
            UpdateHover(root);
            if (_pressed && delta != Vec2{}) Move(delta);
            break;
        case A::Down:
            UpdateHover(root);
            Press(root);
            break;
        case A::Up:
            UpdateHover(root);
            // A release can arrive away from the last known position, so the remaining movement is
            // handled first. Press at (0, 0) and release at (0, 12) with no move between: the drag
            // begins here and ends inside Release.
            if (_pressed && delta != Vec2{}) Move(delta);
            Release(root, false);
            break;
        case A::Cancel:
            Release(root, true);
            break;
        case A::Scroll:
            UpdateHover(root);
            Scroll(root, s.scroll);
            break;
        case A::Leave:
            // With _present false the new chain is empty, so the hovered nodes get their exit. A
            // held press is left as it is.
            _present = false;
            UpdateHover(root);
            break;
        }
    }
    // Nodes may have appeared, moved or gone under a pointer that stood still.
    UpdateHover(root);
}

void PointerDispatcher::Press(Node* root) {
    Node* target = Raycast(root, _position);
    _pressed = true;
    _eligibleForClick = true;
    _event = PointerEventData{};
    _event.position = _event.pressPosition = _position;

    // The nodes are looked up before the down handlers run, since those may change the tree. Each
    // kind is searched separately, so a button's label can lead to one node for the click and a
    // higher one for the drag.
    Node* downNode = HandlerNode<IPointerDownHandler>(target);
    Node* clickNode = HandlerNode<IPointerClickHandler>(target);
    Node* upNode = HandlerNode<IPointerUpHandler>(target);
    _clickNode = clickNode ? clickNode->Ref() : WeakRef<Node>{};
    _upNode = upNode ? upNode->Ref() : WeakRef<Node>{};
    Node* dragNode = HandlerNode<IDragHandler>(target);
    _dragNode = dragNode ? dragNode->Ref() : WeakRef<Node>{};
    // The press belongs to the down handler's node, else the click handler's, else the up
    // handler's; Move compares it with the drag node.
    Node* pressNode = downNode ? downNode : clickNode ? clickNode : upNode;
    _event.pressTarget = pressNode ? pressNode->Ref() : WeakRef<Node>{};

    Send<IPointerDownHandler>(downNode, _event,
                              [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
}

void PointerDispatcher::Move(Vec2 delta) {
    _event.position = _position;
    _event.delta = delta;
    Node* dragNode = _dragNode.Get();
    // The distance is measured from the press, not from the last sample, so slow movement adds up:
    // from (0, 0) to (6, 0) nothing begins, and the next step to (10, 0) reaches 10 and starts the
    // drag.
    if (!_event.dragging && dragNode && (_position - _event.pressPosition).Length() >= DRAG_THRESHOLD) {
        _event.dragging = true;
        Send<IDragHandler>(dragNode, _event, [](IDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        // A drag handler above the pressed node (a scroll view over a button) takes the press over.
        if (_event.pressTarget.Get() != dragNode) {
            // Sent while pressTarget is still set, so the up handlers can read it.
            SendUp();
            _eligibleForClick = false;
            _event.pressTarget.Reset();
        }
    }
    // The move that begins a drag also delivers the first OnDrag. _dragNode is read again because
    // OnBeginDrag may have destroyed the node.
    if (_event.dragging) {
        Send<IDragHandler>(_dragNode.Get(), _event, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
    }
}

void PointerDispatcher::SendUp() {
    Node* upNode = _upNode.Get();
    // Cleared before the call, so a press gets at most one up: after a drag has taken the press
    // over, Release finds nothing to send.
    _upNode.Reset();
    Send<IPointerUpHandler>(upNode, _event, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
}

// Order is up, click, end of drag. A canceled press still gets its up and end of drag, but no
// click.
void PointerDispatcher::Release(Node* root, bool canceled) {
    if (!_pressed) return;
    _pressed = false;
    _event.position = _position;
    _event.delta = {};
    SendUp();
    if (!canceled && _eligibleForClick) {
        // Searched again after the up handlers, which may have changed the tree. A drag on the
        // pressed node itself does not prevent the click.
        Node* clickNode = HandlerNode<IPointerClickHandler>(Raycast(root, _position));
        if (clickNode && clickNode == _clickNode.Get()) {
            Send<IPointerClickHandler>(clickNode, _event,
                                       [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
        }
    }
    if (_event.dragging) {
        Send<IDragHandler>(_dragNode.Get(), _event, [](IDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
        _event.dragging = false;
    }
    _eligibleForClick = false;
    _clickNode.Reset();
    _dragNode.Reset();
    _event.pressTarget.Reset();
}

void PointerDispatcher::Scroll(Node* root, float steps) {
    Node* node = HandlerNode<IScrollHandler>(Raycast(root, _position));
    // A copy, so the wheel steps do not stay in the event of a press that is still held.
    PointerEventData event = _event;
    event.position = _position;
    event.scrollDelta = steps;
    Send<IScrollHandler>(node, event, [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
}

// Exits are sent before enters, and nodes in both chains get neither. Going from one button to its
// sibling in a panel, the first exits and the second enters while the panel hears nothing.
void PointerDispatcher::UpdateHover(Node* root) {
    std::vector<WeakRef<Node>> chain;
    if (_present) {
        for (Node* n = Raycast(root, _position); n; n = n->Parent())
            chain.push_back(n->Ref());
    }
    PointerEventData event = _event;
    event.position = _position;
    for (const WeakRef<Node>& ref : _hoverChain) {
        Node* n = ref.Get();
        if (n && !Contains(chain, n)) {
            Send<IPointerExitHandler>(n, event,
                                      [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
        }
    }
    std::vector<WeakRef<Node>> old = std::move(_hoverChain);
    // Stored before the enter calls, so Hovered() already gives the new node inside them.
    _hoverChain = chain;
    for (const WeakRef<Node>& ref : chain) {
        Node* n = ref.Get();
        if (n && !Contains(old, n)) {
            Send<IPointerEnterHandler>(n, event,
                                       [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
        }
    }
}

} // namespace engine
