/*
 * Answers the renderer's questions about a widget tree from the components on its nodes, keeping
 * no state of its own.
 */
#include "engine/widgets/WidgetDrawTree.h"

#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectMask.h"

namespace engine {

std::vector<Node*> WidgetDrawTree::Surfaces(Node& root) const {
    std::vector<Node*> surfaces;
    for (Canvas* canvas : Canvas::InDrawOrder(root)) {
        // The rect is driven before the node is handed out, so that whoever walks the surfaces
        // finds it up to date.
        canvas->DriveRect();
        surfaces.push_back(canvas->GetNode());
    }
    return surfaces;
}

float WidgetDrawTree::GroupAlpha(const Node& node, float above) const {
    const auto* group = node.GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) return above;
    // With 0.5 above and a group alpha of 0.5 the subtree gets 0.25, or 0.5 when the group ignores
    // its parents.
    return group->ignoreParentGroups ? group->alpha : above * group->alpha;
}

bool WidgetDrawTree::Clips(const Node& node) const { return RectMask::Clips(node); }

const WidgetDrawTree& WidgetDrawTree::Shared() {
    static const WidgetDrawTree tree;
    return tree;
}

} // namespace engine
