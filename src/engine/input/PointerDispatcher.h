#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

/// Turns the frame's pointer samples into pointer events on the node tree. The target is the topmost
/// raycast target under the pointer (draw order: a node above its parent, a later sibling above an
/// earlier one; only active nodes of the live tree and active, enabled components count). An event
/// goes to the nearest node up the target's chain with a component handling that kind, and to every
/// such component on that node.
///  - down and click: click only when press and release reach the same click handler;
///  - up: to the handler that got the press, wherever the pointer is released;
///  - drag: begins once the pointer has moved DRAG_THRESHOLD canvas units from the press; a drag
///    handler other than the pressed one takes the press over (the pressed one gets its up, no click);
///  - enter and exit: to every node that joins or leaves the chain under the pointer.
class PointerDispatcher {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// Delivers the samples to the tree under root, then refreshes hover for the tree as it is now.
    void Process(Node* root, const std::vector<PointerSample>& samples);
    /// Process(root, input.FrameSamples()): the engine's input stage after Input::BeginFrame.
    void ProcessFrame(Node* root, const Input& input) { Process(root, input.FrameSamples()); }
    /// Forgets the press and hover state without sending events.
    void Reset();

    /// Topmost raycast target under a canvas point, or null.
    [[nodiscard]] static Node* Raycast(Node* root, Vec2 canvasPoint);
    /// The nearest node from `from` up its parent chain with an active, enabled component of kind H.
    template <class H> [[nodiscard]] static Node* NearestHandler(Node* from) {
        for (Node* n = from; n; n = n->Parent()) {
            for (const auto& c : n->Components()) {
                if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return n;
            }
        }
        return nullptr;
    }

    [[nodiscard]] Node* Hovered() const { return _hoverChain.empty() ? nullptr : _hoverChain.front().Get(); }
    [[nodiscard]] bool Pressed() const { return _pressed; }
    [[nodiscard]] bool Dragging() const { return _event.dragging; }

private:
    PointerEventData _event;
    bool _pressed = false;
    bool _present = false; // the pointer is over the window
    bool _eligibleForClick = false;
    Vec2 _position;
    WeakRef<Node> _upNode;
    WeakRef<Node> _clickNode;
    WeakRef<Node> _dragNode;
    std::vector<WeakRef<Node>> _hoverChain; // the node under the pointer, then its ancestors

    void Press(Node* root);
    void Release(Node* root, bool canceled);
    void Move(Vec2 delta);
    void Scroll(Node* root, float steps);
    void UpdateHover(Node* root);
    void SendUp();
};

} // namespace engine
