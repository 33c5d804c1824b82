/*
 * Pins top-level canvases to the design size and lists the canvases under a node for drawing. A
 * canvas nested in another counts as part of the outer one: DriveRect leaves its rect alone, and
 * InDrawOrder stops descending at an enabled canvas.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

using engine::Canvas;

COMPONENT_CLASS(Canvas, b) { b.Field("sortingOrder", &Canvas::sortingOrder); }

namespace engine {

void Canvas::DriveRect() {
    Node* node = GetNode();
    if (!node || (node->Parent() && node->Parent()->GetComponentInParent<Canvas>())) return;
    RectTransform& r = node->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {DESIGN_WIDTH, DESIGN_HEIGHT};
    r.localScale = {1, 1, 1};
    r.localRotationZ = 0;
}

std::vector<Canvas*> Canvas::InDrawOrder(Node& root) {
    std::vector<Canvas*> canvases;
    auto collect = [&canvases](auto& self, Node& node) -> void {
        if (!node.ActiveSelf()) return;
        if (auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            canvases.push_back(canvas);
            return; // a canvas inside it is drawn in place
        }
        // Reached for a disabled canvas too: it is not listed itself, but an enabled canvas below
        // it still is.
        for (const auto& child : node.Children())
            self(self, *child);
    };
    collect(collect, root);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

} // namespace engine
