/*
 * Decides whether a node clips its descendants, either through its own mask or because a scroll
 * view uses it as viewport.
 */
#include "engine/widgets/RectMask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

using engine::RectMask;

COMPONENT_CLASS(RectMask, b) {}

namespace engine {

bool RectMask::Clips(const Node& node) {
    if (const auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled()) return true;
    if (const auto* own = node.GetComponent<ScrollView>(); own && own->Enabled() && own->ViewportNode() == &node) {
        return true;
    }
    // A viewport apart from the scroll view's node is recognised only as that node's direct child.
    const Node* parent = node.Parent();
    const auto* above = parent ? parent->GetComponent<ScrollView>() : nullptr;
    return above && above->Enabled() && above->ViewportNode() == &node;
}

} // namespace engine
