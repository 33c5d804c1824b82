#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Node;

/// Clips the node's descendants (not the node's own graphics) to its rect; drawing clips to the rect's
/// axis-aligned bounds, raycasts to the rect itself.
class RectMask : public Component {
public:
    /// True for a node with an enabled RectMask and for a scroll view's viewport (the scroll view's own
    /// node when it names none).
    [[nodiscard]] static bool Clips(const Node& node);
};

} // namespace engine
