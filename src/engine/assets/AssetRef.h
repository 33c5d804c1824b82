#pragma once

#include <string>

namespace engine {

/// A picture named by its asset path without extension ("illust/stage/s1"); loaded through Assets.
struct PictureRef {
    std::string path;
    [[nodiscard]] bool Empty() const { return path.empty(); }
    bool operator==(const PictureRef&) const = default;
};

/// A text asset (JSON or plain text) named by its asset path.
struct TextAssetRef {
    std::string path;
    [[nodiscard]] bool Empty() const { return path.empty(); }
    bool operator==(const TextAssetRef&) const = default;
};

} // namespace engine
