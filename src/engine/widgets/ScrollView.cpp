/*
 * Scrolls a content node by changing its anchored position, with the limits worked out in viewport
 * space. Pointer drags set the position from where the drag began, the wheel shifts it by steps,
 * and Update carries on the remaining velocity or pulls an overshoot back. These paths lean on
 * CalculateOffset for the correction that brings the content back over the view, and write through
 * SetContentPosition, which tells the listeners. While a drag lasts, Update only measures
 * velocity, so that letting go continues the movement.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

using engine::ScrollView;

template <> struct engine::EnumNames<ScrollView::MovementType> {
    static std::vector<std::pair<std::string, ScrollView::MovementType>> Get() {
        return {{"Unrestricted", ScrollView::MovementType::Unrestricted},
                {"Elastic", ScrollView::MovementType::Elastic},
                {"Clamped", ScrollView::MovementType::Clamped}};
    }
};

COMPONENT_CLASS(ScrollView, b) {
    b.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity);
}

namespace engine {
namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overshoot shows while dragged: it grows ever slower and never reaches the view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 100, an overshoot of 100 shows as (1 - 1 / 1.55) * 100, about 35.5. The sign
    // of the overshoot is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed the target; the value then lands on it and the velocity
    // becomes zero, so the spring does not swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

Node* ScrollView::ViewportNode() const {
    if (Node* v = viewport.Get()) return v;
    return GetNode();
}

Vec2 ScrollView::ViewportLocal(Vec2 canvasPoint) const {
    const Node* view = ViewportNode();
    return view ? view->WorldMatrix().Inverse().Apply(canvasPoint) : canvasPoint;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Node* view = ViewportNode();
    if (!view) return {};
    const Rect r = view->LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    const Node* view = ViewportNode();
    const Node* c = content.Get();
    if (!view || !c) return {};
    // Goes through world space, so scale or rotation between the two nodes is taken into account.
    const Affine toView = view->WorldMatrix().Inverse() * c->WorldMatrix();
    const Rect r = c->LocalRect();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // A content smaller than the view rests where its pivot puts it and cannot scroll on that axis.
    const Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(v.Size(), axis) - Axis(b.Size(), axis);
        if (excess <= 0) continue;
        const float pivot = axis == 0 ? c->Rect().pivot.x : c->Rect().pivot.y;
        // Finds the centre of a view-sized box around the small content. With a view of 0..100 and
        // content at 0..40 with pivot 0, excess is 60 and the centre is 20 + 30 = 50, so the box
        // is 0..100 and no correction is due. With pivot 1 the same holds for content at 60..100.
        const float center = (Axis(b.min, axis) + Axis(b.max, axis)) / 2 - excess * (pivot - 0.5f);
        Axis(b.min, axis) = center - Axis(v.Size(), axis) / 2;
        Axis(b.max, axis) = center + Axis(v.Size(), axis) / 2;
    }
    return b;
}

Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // With a view of 0..100 and content of 0..300, a delta of 20 opens a gap at the low edge
        // and minOffset is -20; a delta of -250 leaves the high edge at 50 and maxOffset is 50.
        const float minOffset = Axis(v.min, axis) - (Axis(c.min, axis) + Axis(delta, axis));
        const float maxOffset = Axis(v.max, axis) - (Axis(c.max, axis) + Axis(delta, axis));
        // The small tolerance keeps float noise from counting as an overshoot. A gap at the low
        // edge takes precedence over one at the high edge.
        if (minOffset < -0.001f) {
            Axis(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            Axis(offset, axis) = maxOffset;
        }
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position, bool lockedAxesStay) {
    Node* c = content.Get();
    if (!c) return;
    Vec2& current = c->Rect().anchoredPosition;
    if (lockedAxesStay && !horizontal) position.x = current.x;
    if (lockedAxesStay && !vertical) position.y = current.y;
    // An unchanged position returns early, so listeners hear only of real moves. They are told
    // after the position is written and can read the new state.
    if (position == current) return;
    current = position;
    _valueChanged.Notify(Vec2{NormalizedPosition(0), NormalizedPosition(1)});
}

float ScrollView::NormalizedPosition(int axis) const {
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    // Content that fits has nothing hidden, and dividing by that would be meaningless, so the
    // answer is one end or the other.
    if (hidden <= 0.001f) return Axis(v.min, axis) > Axis(c.min, axis) + 0.001f ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50 /
    // 200 = 0.25.
    return (Axis(v.min, axis) - Axis(c.min, axis)) / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
    Node* c = content.Get();
    if (!c) return;
    const Bounds v = ViewBounds();
    const Bounds cb = ContentBounds();
    const float hidden = Axis(cb.Size(), axis) - Axis(v.Size(), axis);
    // The inverse of NormalizedPosition: 0.25 with 200 units hidden puts the content's low edge 50
    // below the view's.
    const float wantedMin = Axis(v.min, axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vec2 position = c->Rect().anchoredPosition;
    Axis(position, axis) += wantedMin - Axis(cb.min, axis);
    // Otherwise leftover inertia would carry the content away from the place just set.
    Axis(_velocity, axis) = 0;
    // Code may place the content on an axis the pointer cannot scroll.
    SetContentPosition(position, false);
}

void ScrollView::Update() {
    WorldBase* engine = GetWorldBase();
    Update(engine ? engine->GetClock().DeltaTime() : 0.0f);
}

void ScrollView::Update(float dt) {
    Node* c = content.Get();
    // Without elapsed time nothing can move, and the velocity measured below divides by dt.
    if (!c || dt <= 0) return;
    // With no extra movement this is the overshoot the content has now.
    const Vec2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = c->Rect().anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(_velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float p = Axis(position, axis);
                // The spring shares _velocity with inertia, so a fling that runs past the end goes
                // straight into the pull back.
                Axis(position, axis) = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135 a speed of 1000
                // is 135 after one second, in however many steps.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Trims the part of this step that would leave the view uncovered.
            position += CalculateOffset(position - c->Rect().anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia) {
        const Vec2 moved = (c->Rect().anchoredPosition - _prevPosition) / dt;
        // Blends in a share of the newest speed, about a sixth at 60 frames a second, so one
        // uneven frame does not decide the fling. Steps of 0.1 seconds or more take the new speed
        // whole.
        _velocity = Lerp(_velocity, moved, std::min(1.0f, dt * 10));
    }
    _prevPosition = c->Rect().anchoredPosition;
}

void ScrollView::OnDisable() {
    // A drag cut short by disabling must not resume, nor its speed carry on, when the view is
    // enabled again.
    _dragging = false;
    _velocity = {};
}

// Pressing stops content that is still coasting, even if no drag follows.
void ScrollView::OnPointerDown(PointerEventData&) { _velocity = {}; }

void ScrollView::OnBeginDrag(PointerEventData& event) {
    Node* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    _pointerStart = ViewportLocal(event.position);
    _contentStart = c->Rect().anchoredPosition;
    // Keeps the first velocity sample from including movement made before the drag.
    _prevPosition = _contentStart;
    _dragging = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
    Node* c = content.Get();
    if (!_dragging || !c) return;
    // Measured from the start of the drag, not from the last event, so the limits applied below do
    // not build up and the content meets the pointer again on the way back.
    Vec2 position = _contentStart + (ViewportLocal(event.position) - _pointerStart);
    const Vec2 offset = CalculateOffset(position - c->Rect().anchoredPosition);
    // First puts the content exactly at its limit; an elastic view then gives back a damped part.
    // In a view of 100, dragging 20 too far shows about 9.9.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 view = ViewBounds().Size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

// The velocity stays as it is, for Update to coast or spring with.
void ScrollView::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollView::OnScroll(PointerEventData& event) {
    Node* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    // Wheel up shows what lies above (or, on a horizontal-only view, to the left): the content moves down.
    Vec2 delta = vertical ? Vec2{0, -event.scrollDelta} : Vec2{event.scrollDelta, 0};
    // With the default sensitivity, a scrollDelta of 1 on a vertical view moves the content 40
    // units down.
    Vec2 position = c->Rect().anchoredPosition + delta * scrollSensitivity;
    // The wheel never overshoots, even on an elastic view: there is no finger to let go.
    if (movementType != MovementType::Unrestricted) {
        position += CalculateOffset(position - c->Rect().anchoredPosition);
    }
    _velocity = {};
    SetContentPosition(position);
}

} // namespace engine
