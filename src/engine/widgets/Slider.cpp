/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle nodes.
 * Pointer input is turned into a fraction of the track, then into a value through SetValue, which
 * clamps it, refreshes the visuals and notifies on a change. The visuals are also refreshed on
 * each Update, so a value or range written directly to the fields shows up without a notification.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/CanvasGroup.h"

using engine::Slider;

template <> struct engine::EnumNames<Slider::Direction> {
    static std::vector<std::pair<std::string, Slider::Direction>> Get() {
        return {{"LeftToRight", Slider::Direction::LeftToRight},
                {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop},
                {"TopToBottom", Slider::Direction::TopToBottom}};
    }
};

COMPONENT_CLASS(Slider, b) {
    b.Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

namespace engine {

float Slider::Clamped(float v) const {
    // The ends are sorted because std::clamp needs them in order, which lets minValue be the
    // larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
    // Also works with the ends swapped: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compares the value after clamping and rounding, so dragging past an end or within one whole
    // step does not notify again.
    if (value != before) _valueChanged.Notify(value);
}

const Node* Slider::TrackNode() const {
    // The handle's parent comes first because the handle's anchors are fractions of that very
    // rect, so the handle lands under the pointer.
    if (const Node* handle = handleRect.Get(); handle && handle->Parent()) return handle->Parent();
    if (const Node* fill = fillRect.Get(); fill && fill->Parent()) return fill->Parent();
    return GetNode();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    // Anchors count from the left or bottom. A RightToLeft slider at 0.3 has its handle at 0.7 and
    // its fill from 0.7 to 1.
    if (Reversed()) n = 1 - n;
    const int axis = Vertical() ? 1 : 0;
    if (Node* fill = fillRect.Get()) {
        RectTransform& r = fill->Rect();
        Vec2 lo{0, 0};
        Vec2 hi{1, 1};
        // The fill grows from the slider's start: the left (bottom), or the right (top) when reversed.
        if (Reversed()) {
            (axis == 0 ? lo.x : lo.y) = n;
        } else {
            (axis == 0 ? hi.x : hi.y) = n;
        }
        r.anchorMin = lo;
        r.anchorMax = hi;
    }
    if (Node* handle = handleRect.Get()) {
        RectTransform& r = handle->Rect();
        (axis == 0 ? r.anchorMin.x : r.anchorMin.y) = n;
        (axis == 0 ? r.anchorMax.x : r.anchorMax.y) = n;
    }
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
    const Node* track = TrackNode();
    if (!track || !interactable || !CanvasGroup::Interactable(*GetNode())) return;
    // Taken to the track's own space, so a scaled or rotated slider still follows the pointer.
    const Vec2 local = track->WorldMatrix().Inverse().Apply(canvasPoint);
    const Rect r = track->LocalRect();
    const bool vertical = Vertical();
    const float length = vertical ? r.h : r.w;
    if (length <= 0) return;
    // On a track 200 wide starting at x = -100, a pointer at -50 gives 0.25, or 0.75 when
    // reversed.
    float n = std::clamp(((vertical ? local.y - r.y : local.x - r.x)) / length, 0.0f, 1.0f);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& event) { SetFromPointer(event.position); }

void Slider::OnDrag(PointerEventData& event) { SetFromPointer(event.position); }

} // namespace engine
