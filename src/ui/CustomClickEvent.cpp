/*
 * Runs the action registered for a pointer event and then plays the scale animation chosen with
 * it. Press and release fall back to shrink and restore when no animation was chosen, while click,
 * enter and exit animate only as registered. All scaling starts from the scale captured first, so
 * repeated presses do not add up.
 */
#include "ui/CustomClickEvent.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"

COMPONENT_CLASS(CustomClickEvent, b) {}

// Captures only once: a later capture could fall in the middle of a shrink and take the reduced
// scale for the original.
void CustomClickEvent::CaptureScale() {
    if (_scaleCaptured || !GetNode()) return;
    _originalScale = GetNode()->Rect().localScale;
    _scaleCaptured = true;
}

void CustomClickEvent::Awake() { CaptureScale(); }

void CustomClickEvent::RegisterCallback(CallbackType type, std::function<void()> callback, Animation animation) {
    CaptureScale(); // registration happens when a screen is built: the scale the layout gave is the original
    // The first registration wins. Replacing it takes DeleteCallback, which clears the actions of
    // all event types.
    if (_clickActionCallback.contains(type)) {
        engine::Log::Error("CustomClickEvent: " + (GetNode() ? GetNode()->Path() : std::string("?")) +
                           " already has a callback for event type " + std::to_string(static_cast<int>(type)));
        return;
    }
    _clickActionCallback.emplace(type, std::make_pair(std::move(callback), animation));
}

void CustomClickEvent::DeleteCallback() { _clickActionCallback.clear(); }

void CustomClickEvent::ClickAnimation(Animation animation) {
    CaptureScale();
    engine::Node* node = GetNode();
    if (!node) return;
    switch (animation) {
    case Animation::Shrink:
        // The target comes from the original scale, not the current one: 1 goes to 0.9, and a
        // second quick press aims at 0.9 again.
        engine::ScaleTo(node, {_originalScale.x - SHRINK, _originalScale.y - SHRINK, _originalScale.z}, PRESS_SECONDS);
        break;
    case Animation::Original:
        engine::ScaleTo(node, _originalScale, PRESS_SECONDS);
        break;
    case Animation::None:
    case Animation::Default:
        break;
    }
}

// Hands the animation back for the caller to play; without a pair, `animation` keeps the caller's
// value.
bool CustomClickEvent::RunPair(CallbackType type, Animation& animation) {
    auto it = _clickActionCallback.find(type);
    if (it == _clickActionCallback.end()) return false;
    // Read before the action runs, because clearing the map would leave `it` dangling.
    animation = it->second.second;
    std::function<void()> action = it->second.first; // the action may delete the callbacks
    // An empty function is skipped, yet the pair still counts as found, so its animation is
    // played.
    if (action) action();
    return true;
}

// A registered Default means the fallback, whereas None suppresses it: a press registered with
// None does not shrink the node.
void CustomClickEvent::PressOrRelease(CallbackType type, Animation fallback) {
    Animation animation = Animation::Default;
    if (RunPair(type, animation) && animation != Animation::Default) {
        ClickAnimation(animation);
        return;
    }
    ClickAnimation(fallback);
}

void CustomClickEvent::OnPointerDown(engine::PointerEventData&) {
    PressOrRelease(CallbackType::PointerDown, Animation::Shrink);
}
void CustomClickEvent::OnPointerUp(engine::PointerEventData&) {
    PressOrRelease(CallbackType::PointerUp, Animation::Original);
}

void CustomClickEvent::OnPointerClick(engine::PointerEventData&) {
    Animation animation = Animation::Default;
    if (RunPair(CallbackType::PointerClick, animation)) ClickAnimation(animation);
}

// Drops the animation, since no pointer is pressing the node.
bool CustomClickEvent::Click() {
    Animation animation = Animation::Default;
    return RunPair(CallbackType::PointerClick, animation);
}

void CustomClickEvent::SetHover(bool hovered) {
    engine::Node* node = GetNode();
    if (!node || node->GetComponent<engine::Button>()) return;
    if (auto* graphic = node->GetComponent<engine::Graphic>())
        graphic->SetTint(hovered ? HOVER_TINT : engine::Color::White());
}

// Without this, a node disabled under the mouse could come back still darkened.
void CustomClickEvent::OnDisable() { SetHover(false); }

void CustomClickEvent::OnPointerEnter(engine::PointerEventData&) {
    SetHover(true);
    Animation animation = Animation::Default;
    if (RunPair(CallbackType::PointerEnter, animation)) ClickAnimation(animation);
}

void CustomClickEvent::OnPointerExit(engine::PointerEventData&) {
    SetHover(false);
    Animation animation = Animation::Default;
    if (RunPair(CallbackType::PointerExit, animation)) ClickAnimation(animation);
}
