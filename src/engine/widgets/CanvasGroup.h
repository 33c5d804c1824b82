#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Node;

/// Alpha and interaction switches for a whole subtree. Alphas multiply down the tree unless a group
/// ignores its parents'; a disabled group counts for nothing.
class CanvasGroup : public Component {
public:
    // Layout fields ("alpha", "interactable", "blocksRaycasts", "ignoreParentGroups").
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }
    [[nodiscard]] float GetAlpha() const { return alpha; }

    /// The product of the alphas of the groups on the node and its ancestors.
    [[nodiscard]] static float Alpha(const Node& node);
    /// False when a group on the node or above lets the pointer through (blocksRaycasts off), whatever its alpha.
    [[nodiscard]] static bool BlocksRaycasts(const Node& node);
    /// False when a group on the node or above turns interaction off.
    [[nodiscard]] static bool Interactable(const Node& node);
};

} // namespace engine
