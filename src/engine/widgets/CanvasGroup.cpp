/*
 * Answers alpha, raycast and interaction questions for a node by walking up from it through its
 * ancestors. The three static queries share ForEachGroup and differ only in the visitor they pass.
 * Nothing is cached, so a changed field counts at the next query.
 */
#include "engine/widgets/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

using engine::CanvasGroup;

COMPONENT_CLASS(CanvasGroup, b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace engine {
namespace {

// Calls visit on every enabled group from the node up, stopping after one that ignores its parents or
// when visit returns false.
template <class Visit> void ForEachGroup(const Node& node, Visit visit) {
    for (const Node* n = &node; n; n = n->Parent()) {
        const auto* group = n->GetComponent<CanvasGroup>();
        // A disabled group is skipped before its ignoreParentGroups is read, so it cannot cut off
        // the groups above.
        if (!group || !group->Enabled()) continue;
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}

} // namespace

float CanvasGroup::Alpha(const Node& node) {
    float alpha = 1;
    ForEachGroup(node, [&alpha](const CanvasGroup& g) {
        // Groups of 0.5 and 0.4 give 0.2.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    bool blocks = true;
    // The assignment is also the return value, so the first false ends the walk.
    ForEachGroup(node, [&blocks](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::Interactable(const Node& node) {
    bool interactable = true;
    ForEachGroup(node, [&interactable](const CanvasGroup& g) { return interactable = g.interactable; });
    return interactable;
}

} // namespace engine
