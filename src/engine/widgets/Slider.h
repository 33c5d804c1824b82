#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Listeners.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Node;

/// A value between minValue and maxValue shown by a fill rect (its anchors span the filled part of its
/// parent) and a handle (anchored at the value), set by pressing or dragging along the slider.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Layout fields ("value", "minValue", "maxValue", "wholeNumbers", "interactable", "direction",
    // "fillRect", "handleRect").
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    WeakRef<Node> fillRect;
    WeakRef<Node> handleRect;

    /// Clamps (and rounds, with wholeNumbers) the value, moves the fill and handle and, when the value
    /// changed, tells the listeners.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float GetValue() const { return value; }
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }
    [[nodiscard]] Listeners<float>& ValueChanged() { return _valueChanged; }

    void Start() override { UpdateVisuals(); }
    void Update() override { UpdateVisuals(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData&) override {}

private:
    Listeners<float> _valueChanged;

    [[nodiscard]] float Clamped(float v) const;
    [[nodiscard]] bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    [[nodiscard]] bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    /// The rect the pointer moves along: the handle's or the fill's parent, else the slider itself.
    [[nodiscard]] const Node* TrackNode() const;
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();
};

} // namespace engine
