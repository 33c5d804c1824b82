#pragma once

#include <vector>

#include "engine/render/DrawTree.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

/// The root drawing surface: a design canvas of 750 x 1334 units, origin at its centre, y up, that the
/// window scales to fit and letterboxes. Canvases draw in sortingOrder (the SDK overlay canvas uses a high
/// one to draw last); a canvas below another canvas is drawn in place with it.
class Canvas : public Component {
public:
    static constexpr float DESIGN_WIDTH = DesignCanvas::WIDTH;
    static constexpr float DESIGN_HEIGHT = DesignCanvas::HEIGHT;

    // Layout field ("sortingOrder").
    int sortingOrder = 0;

    void Awake() override { DriveRect(); }
    /// A top-level canvas owns its rect: the design size, centred on its parent's origin, unrotated and
    /// unscaled, so that its space is canvas space.
    void DriveRect();

    /// The enabled top-level canvases under root (root included) in drawing order: by sortingOrder, tree
    /// order among equals. Canvases under inactive nodes are left out.
    [[nodiscard]] static std::vector<Canvas*> InDrawOrder(Node& root);
};

} // namespace engine
