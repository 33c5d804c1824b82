/*
 * Turns pointer events into a tint on a graphic and into click actions. The pointer handlers set
 * the pressed and hovered flags and retint at once, while Update retints on every call, so a
 * change to interactable, a colour or an enclosing CanvasGroup needs no extra step. A pointer
 * click goes through Click, which runs the layout's bindings and then notifies _clicked;
 * _clickedAt is notified after that.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Node.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

using engine::Button;

COMPONENT_CLASS(Button, b) {
    b.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Method("Click", &Button::Click);
}

namespace engine {

// The button's own node is used only when targetGraphic yields no node; a target node without a
// Graphic gives null, and no tint is applied.
Graphic* Button::Target() const {
    const Node* node = targetGraphic.Get();
    if (!node) node = GetNode();
    return node ? node->GetComponent<Graphic>() : nullptr;
}

bool Button::IsInteractable() const { return interactable && GetNode() && CanvasGroup::Interactable(*GetNode()); }

void Button::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    // The order decides: disabled wins over pressed, and pressed over hovered.
    target->SetTint(!IsInteractable() ? disabledColor
                    : _pressed        ? pressedColor
                    : _hovered        ? highlightedColor
                                      : normalColor);
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A bound method may destroy this button (a screen switch); keep what is needed first.
    const std::vector<MethodBinding> bindings = onClick;
    const WeakRef<Component> self = Ref();
    for (const MethodBinding& binding : bindings) {
        if (!binding.Empty()) binding.Invoke();
    }
    // _clicked is a member, so it is touched only if no binding destroyed the button.
    if (self.Alive()) _clicked.Notify();
}

void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

void Button::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& event) {
    if (!IsInteractable()) return;
    const WeakRef<Component> self = Ref();
    const Vec2 at = event.position;
    Click();
    if (self.Alive()) _clickedAt.Notify(at);
}

void Button::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ApplyTint();
}

} // namespace engine
