/*
 * Tests whether a canvas point hits a graphic and supplies the default cull rect.
 */
#include "engine/widgets/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectMask.h"

namespace engine {

Rect Graphic::CullRect() const { return GetNode() ? GetNode()->LocalRect() : Rect{}; }

bool Graphic::RectContains(const Node& node, Vec2 canvasPoint) {
    // The point is taken into the node's local space, where the rect is axis-aligned whatever the
    // rotation.
    return node.LocalRect().Contains(node.WorldMatrix().Inverse().Apply(canvasPoint));
}

bool Graphic::RaycastHit(Vec2 canvasPoint) const {
    const Node* node = GetNode();
    if (!raycastTarget || !node || !IsActiveAndEnabled()) return false;
    if (!CanvasGroup::BlocksRaycasts(*node) || !RectContains(*node, canvasPoint)) return false;
    // Starts at the parent, as the graphic's own rect was tested above.
    for (const Node* a = node->Parent(); a; a = a->Parent()) {
        if (RectMask::Clips(*a) && !RectContains(*a, canvasPoint)) return false;
    }
    return true;
}

} // namespace engine
