#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace engine {

class Node;

/// The picture paths of the images and raw images a subtree shows when its root is shown: enabled graphics
/// under active children, inside the design canvas (a long list's rows far outside it are left to when they
/// scroll in). For decoding a screen's pictures before it is shown.
[[nodiscard]] std::vector<std::string> PicturePathsShownBy(const Node& root);

/// The same pictures with the pixels each is drawn at where `placement` puts the canvas (upright whole
/// pictures drawn over their node's rect; others, and all when the placement does not scale ahead, by path
/// only), so that they are scaled to that size as they are decoded.
[[nodiscard]] std::vector<Assets::Wanted> PicturesShownBy(const Node& root, const Assets::Placement& placement);

} // namespace engine
