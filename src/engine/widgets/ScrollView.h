#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Listeners.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Node;

/// A scrolled content rect inside a clipping viewport, dragged with the pointer (with inertia and an
/// elastic pull back at the ends) and moved by the mouse wheel. The content is a child of the viewport;
/// the viewport is the scroll view's own node when none is named. Normalised positions run from 0 (bottom,
/// left) to 1 (top, right).
class ScrollView : public Component, public IDragHandler, public IScrollHandler, public IPointerDownHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Layout fields ("content", "viewport", "horizontal", "vertical", "movementType", "elasticity",
    // "inertia", "decelerationRate", "scrollSensitivity").
    WeakRef<Node> content;
    WeakRef<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to pull back after an overshoot
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40;    // canvas units per wheel step

    [[nodiscard]] Node* ContentNode() const { return content.Get(); }
    [[nodiscard]] Node* ViewportNode() const;

    [[nodiscard]] float GetVerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    [[nodiscard]] float GetHorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

    [[nodiscard]] Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }
    /// Called with the normalised position whenever the content moves.
    [[nodiscard]] Listeners<Vec2>& ValueChanged() { return _valueChanged; }

    void Update() override;
    /// One step of inertia and elastic return.
    void Update(float dt);
    void OnDisable() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

private:
    struct Bounds {
        Vec2 min, max;
        [[nodiscard]] Vec2 Size() const { return max - min; }
    };

    bool _dragging = false;
    Vec2 _velocity;
    Vec2 _prevPosition;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Listeners<Vec2> _valueChanged;

    [[nodiscard]] Bounds ViewBounds() const;
    /// Content bounds in viewport space, widened to the view where the content is smaller (placed by its pivot).
    [[nodiscard]] Bounds ContentBounds() const;
    /// How far the content must move to cover the view after moving it by delta.
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    [[nodiscard]] float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    [[nodiscard]] Vec2 ViewportLocal(Vec2 canvasPoint) const;
    void SetContentPosition(Vec2 position, bool lockedAxesStay = true);
};

} // namespace engine
