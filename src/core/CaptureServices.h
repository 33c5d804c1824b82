#pragma once

#include <memory>
#include <utility>

namespace engine {
class Picture;
} // namespace engine

/// The screen as the player sees it, for the pictures a player keeps (the screenshot of a clear). The app
/// hands it out through the world; a world without one (a test that draws nothing) takes no pictures.
class CaptureServices {
public:
    virtual ~CaptureServices() = default;
    /// The frame as it stands now, at the canvas's design size; an empty picture when none can be drawn.
    [[nodiscard]] virtual std::shared_ptr<const engine::Picture> CaptureScreen() = 0;
    /// The screen's size in pixels (the window's drawing area; the design size without a window).
    [[nodiscard]] virtual std::pair<int, int> ScreenSize() const = 0;
    /// The display's resolution in pixels (the screen's size where there is no display).
    [[nodiscard]] virtual std::pair<int, int> DisplaySize() const = 0;
};
