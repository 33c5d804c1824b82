#pragma once

#include "engine/base/Math.h"
#include "engine/render/DrawTree.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Renderer;

/// Base of everything drawn on a canvas: a colour and whether the pointer can hit it. A graphic is hit
/// where it is enabled and active, every enclosing CanvasGroup lets raycasts through, and the point lies
/// inside its rect and inside every clipping ancestor (RectMask, scroll view viewport).
class Graphic : public Component, public IRaycastTarget, public Drawable {
public:
    // Layout fields ("color", "raycastTarget").
    Color color = Color::White();
    bool raycastTarget = true;

    void SetColor(Color c) { color = c; }
    [[nodiscard]] Color GetColor() const { return color; }
    void SetAlpha(float alpha) { color.a = alpha; }
    [[nodiscard]] float GetAlpha() const { return color.a; }

    /// A multiplier over the colour owned by controls (a button's press tint), kept apart so that tweens of
    /// the colour and the tint never overwrite each other.
    void SetTint(Color tint) { _tint = tint; }
    [[nodiscard]] Color GetTint() const { return _tint; }
    /// The colour times the tint, before group alpha.
    [[nodiscard]] Color DrawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

    /// Draws into the renderer; world maps this node's local space to canvas units, groupAlpha is the
    /// product of the enclosing CanvasGroup alphas.
    void Draw(Renderer& renderer, const Affine& world, float groupAlpha) override = 0;
    /// A rect of the node's local space that holds everything Draw can show: the renderer leaves out a graphic
    /// whose rect lies wholly outside the clip without asking it to draw. The node's rect by default.
    [[nodiscard]] Rect CullRect() const override;

    [[nodiscard]] bool RaycastHit(Vec2 canvasPoint) const override;

    /// True when a canvas point lies inside the node's rect (rotation and scale included).
    [[nodiscard]] static bool RectContains(const Node& node, Vec2 canvasPoint);

    /// Registers the fields every graphic shares; widgets call it from their COMPONENT_CLASS block.
    template <class T> static void RegisterFields(ComponentRegistry::Builder<T>& builder) {
        builder.Field("color", static_cast<Color T::*>(&Graphic::color));
        builder.Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _tint = Color::White();
};

} // namespace engine
