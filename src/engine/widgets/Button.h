#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Listeners.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Graphic;
class Node;

/// A control that runs its click actions when pressed and released on it: first the methods the layout
/// bound ("onClick"), then the callbacks added in code. While pressed, its target graphic is tinted with
/// pressedColor; under the mouse with highlightedColor; while not interactable (itself or through a
/// CanvasGroup) with disabledColor, and clicks do nothing.
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    // Layout fields ("interactable", "onClick", "targetGraphic", "normalColor", "highlightedColor",
    // "pressedColor", "disabledColor").
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    WeakRef<Node> targetGraphic; // unset: the graphic on the button's own node
    Color normalColor = Color::White();
    Color highlightedColor{0.8f, 0.8f, 0.8f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    /// Callbacks run on every click, after the layout's bindings.
    [[nodiscard]] Listeners<>& Clicked() { return _clicked; }
    /// Callbacks run on every click a pointer made, with its canvas position, after the other click actions.
    [[nodiscard]] Listeners<Vec2>& ClickedAt() { return _clickedAt; }
    /// Runs the click actions as a tap would (nothing when not interactable).
    void Click();
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return _pressed; }
    [[nodiscard]] bool IsHovered() const { return _hovered; }
    void SetInteractable(bool value) { interactable = value; }

    void Update() override { ApplyTint(); }
    void OnDisable() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

private:
    bool _pressed = false;
    bool _hovered = false;
    Listeners<> _clicked;
    Listeners<Vec2> _clickedAt;

    [[nodiscard]] Graphic* Target() const;
    void ApplyTint();
};

} // namespace engine
