#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"

namespace engine {

class Node;

/// One pointer event as delivered to handlers; positions are canvas units (origin at the centre, y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;            // movement since the previous event of this pointer
    float scrollDelta = 0; // wheel steps, positive up
    bool dragging = false;
    WeakRef<Node> pressTarget; // handler node that received the press
    bool used = false;         // a handler may mark the event used
};

// Handlers are components implementing these; events go to the topmost raycast target under the
// pointer and bubble up its parent chain to the nearest component that handles that kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
    virtual void OnDrag(PointerEventData& event) = 0;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// Implemented by widgets that can be hit (images, texts with raycast target on). Hidden, disabled or
/// inactive widgets and points outside a clipping ancestor are never hit.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    [[nodiscard]] virtual bool RaycastHit(Vec2 canvasPoint) const = 0;
};

} // namespace engine
