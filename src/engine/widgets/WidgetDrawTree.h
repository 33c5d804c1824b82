#pragma once

#include "engine/render/DrawTree.h"

namespace engine {

/// The widgets' answer to what the renderer asks of a tree: its enabled top-level canvases are the surfaces
/// (their rects driven first), a CanvasGroup sets its subtree's alpha, a RectMask or a scroll view's viewport
/// clips.
class WidgetDrawTree final : public DrawTree {
public:
    [[nodiscard]] std::vector<Node*> Surfaces(Node& root) const override;
    [[nodiscard]] float GroupAlpha(const Node& node, float above) const override;
    [[nodiscard]] bool Clips(const Node& node) const override;

    /// The one every renderer of widget trees can share: it holds nothing.
    [[nodiscard]] static const WidgetDrawTree& Shared();
};

} // namespace engine
