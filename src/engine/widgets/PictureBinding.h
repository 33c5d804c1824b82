#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"

namespace engine {

class Node;
class Picture;

/// The picture a widget shows: the one its layout names by path (loaded through Assets when the path
/// changes) or one set in code, which stands until the path changes again.
class PictureBinding {
public:
    /// A picture set in code; the current path no longer replaces it.
    void Set(std::shared_ptr<const Picture> picture, const PictureRef& ref);
    /// The picture for ref, loading it when ref differs from what was loaded last. Null when there is none;
    /// an empty picture when the asset is missing (Assets logged it). owner names the node in warnings.
    [[nodiscard]] const std::shared_ptr<const Picture>& Resolve(const PictureRef& ref, const Node* owner);

private:
    std::shared_ptr<const Picture> _picture;
    std::string _loadedPath;
};

} // namespace engine
