#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Component;
class Picture;
} // namespace engine

/// The picture a player keeps of a clear: a square block of the screen, written as "ScreenShot.png" in the
/// data directory (replacing the last one, never leaving half a file).
namespace ScreenShot {

constexpr const char* FILE_NAME = "ScreenShot.png";

/// A square of the captured picture, its top-left corner in pixels from the picture's top-left.
struct Block {
    int x = 0;
    int y = 0;
    int side = 0;
    bool operator==(const Block&) const = default;
};

/// The block for a picture of width x height taken on a screen `screenHeight` pixels high: the side and the
/// offset above the middle grow with the screen (600 and 150 below 1920 pixels up to 1250 and 300 above
/// 2950), and the block is centred across, `offset` above the vertical middle. A side the picture cannot
/// hold shrinks to fit, and the block is moved back inside the picture, whatever the window's shape.
[[nodiscard]] Block CropFor(int width, int height, int screenHeight);

/// The block of `frame` in 16-bit colour (RGB565) as PNG bytes; empty when it cannot be made.
[[nodiscard]] std::string EncodeBlock(const engine::Picture& frame, const Block& block);

/// Captures the screen at the end of this frame and writes the block; the routine runs on `on` and stops with
/// it. False (logged) when the world cannot capture or has no data directory.
bool Start(engine::Component& on);

/// Where Start writes in `dataDirectory`.
[[nodiscard]] std::filesystem::path PathIn(const std::filesystem::path& dataDirectory);

} // namespace ScreenShot
