#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Node;
class Renderer;

/// The design canvas the renderer places in its target: 750 x 1334 units, origin at its centre, y up.
struct DesignCanvas {
    static constexpr float WIDTH = 750;
    static constexpr float HEIGHT = 1334;
};

/// A component the renderer draws: the widgets above the renderer implement it.
class Drawable {
public:
    /// Draws into the renderer; world maps this node's local space to canvas units, groupAlpha is the
    /// product of the enclosing group alphas.
    virtual void Draw(Renderer& renderer, const Affine& world, float groupAlpha) = 0;
    /// A rect of the node's local space that holds everything Draw can show: the renderer leaves out a drawable
    /// whose rect lies wholly outside the clip without asking it to draw.
    [[nodiscard]] virtual Rect CullRect() const = 0;

protected:
    ~Drawable() = default;
};

/// What the renderer asks of the tree it draws besides its drawables, answered by the room that knows its
/// canvases, groups and masks (the widgets).
class DrawTree {
public:
    /// The nodes under root (root included) drawn as surfaces, in drawing order, each readied to be drawn;
    /// empty when the tree has none.
    [[nodiscard]] virtual std::vector<Node*> Surfaces(Node& root) const = 0;
    /// The alpha the node's subtree is drawn with, given the one of the group above it.
    [[nodiscard]] virtual float GroupAlpha(const Node& node, float above) const = 0;
    /// True when the node clips its descendants to its rect.
    [[nodiscard]] virtual bool Clips(const Node& node) const = 0;

protected:
    ~DrawTree() = default;
};

} // namespace engine
