#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

/// The picture paths of the images and raw images a subtree shows when its root is shown: enabled graphics
/// under active children, inside the design canvas (a long list's rows far outside it are left to when they
/// scroll in). For decoding a screen's pictures before it is shown.
[[nodiscard]] std::vector<std::string> PicturePathsShownBy(const Node& root);

} // namespace engine
