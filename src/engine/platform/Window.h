#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Input;

class Node;
class Picture;

/// A window's place on the desktop: its top-left corner and size in screen coordinates (SDL's window units).
struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowFrame&) const = default;
};

struct WindowOptions {
    std::string title = "mystery";
    /// No window: frames are drawn only offscreen, when a screenshot or capture asks for one.
    bool headless = false;
    /// Share of the display's usable height the portrait window starts with.
    float heightFraction = 0.9f;
    /// Where the window was last time; fitted to the displays there are now. Without it the window starts
    /// centred, heightFraction of the display high.
    std::optional<WindowFrame> frame;
};

/// The game's window: portrait, resizable, HiDPI-aware, with an accelerated renderer, the design canvas
/// scaled to fit and letterboxed. F11 (through Input) toggles fullscreen on the desktop. Headless there is
/// no window at all. Either way, RenderToSurface draws the same tree with SDL's software renderer into an
/// offscreen RGBA surface at the design size, for screenshots and captures.
class Window {
public:
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and its renderer; nothing to open when headless. False (logged) when SDL cannot:
    /// the caller may go on headless.
    bool Open();
    [[nodiscard]] bool IsOpen() const { return _window != nullptr; }
    [[nodiscard]] bool Headless() const { return _options.headless; }

    /// The tree to draw (the engine's world root); held as a checked reference.
    void SetScene(Node* root);
    /// Background of the canvas area (the letterbox bars stay black).
    void SetClearColor(Color color) { _clear = color; }

    /// Draws the scene into the window and presents it: the engine's render stage. A frame that would look
    /// exactly like the one on screen is not drawn or presented at all. Nothing when headless. True when
    /// it presented.
    bool Present();
    /// The next Present draws and presents whatever it finds (the window was exposed or resized).
    void Invalidate() { _invalid = true; }
    /// Headless, as Present: draws the offscreen frame only when it changed. True when it drew.
    bool DrawOffscreenIfChanged();
    /// A tree drawn over the scene (a developer overlay), outside the world; null for none.
    void SetOverlay(Node* overlay) { _overlay = overlay; }
    /// Frames Present (or DrawOffscreenIfChanged) left out because nothing had changed.
    [[nodiscard]] std::uint64_t SkippedFrames() const { return _skipped; }
    /// Pixels of what Present shows: the renderer's output, or the design size offscreen.
    [[nodiscard]] std::pair<int, int> OutputSize() const;

    void ToggleFullscreen();
    [[nodiscard]] bool IsFullscreen() const;

    /// Where the open window is, when it is a plain window (minimised or maximised are no place to come back
    /// to: nothing then); while fullscreen, the window's frame from before, which leaving it restores.
    [[nodiscard]] std::optional<WindowFrame> Frame() const;
    /// `wanted` moved, and shrunk where it must be, to lie wholly on one display's usable area: the display it
    /// overlaps most, or (overlapping none) centred on the first. Never smaller than MIN_SIZE unless the
    /// display is. Any numbers will do (a broken preference), nothing overflows.
    [[nodiscard]] static WindowFrame FitToDisplays(const WindowFrame& wanted, const std::vector<WindowFrame>& displays);
    static constexpr int MIN_SIZE = 100;

    /// The window's icon (the picture is copied); false when there is no window or the picture is empty.
    bool SetIcon(const Picture& picture);
    [[nodiscard]] bool HasIcon() const { return _hasIcon; }

    /// Window coordinates (those of SDL mouse events, origin top left, y down) to canvas units and back.
    [[nodiscard]] Vec2 WindowToCanvas(float x, float y) const;
    [[nodiscard]] Vec2 CanvasToWindow(Vec2 canvas) const;
    /// In window coordinates; the design size when headless.
    [[nodiscard]] Vec2 WindowSize() const;
    /// Where the canvas sits in the renderer's output pixels.
    [[nodiscard]] CanvasPlacement Placement() const;
    /// Routes Input's coordinate mapping and its F11 toggle through this window (undone when it closes).
    void ConnectInput(Input& input);

    /// The scene drawn offscreen at the design size (750 x 1334, RGBA32) by the software renderer; the
    /// surface stays valid until the next call or the window's end. Null (logged) when it cannot be made.
    [[nodiscard]] const SDL_Surface* RenderToSurface();
    /// RenderToSurface copied into a picture.
    [[nodiscard]] std::shared_ptr<const Picture> Capture();
    /// RenderToSurface written as PNG; false (logged with the path) on failure.
    bool Screenshot(const std::filesystem::path& path);

    [[nodiscard]] SDL_Window* SdlWindow() const { return _window; }
    /// The renderers of the window and of the offscreen surface (null until used).
    [[nodiscard]] Renderer* WindowRenderer() const { return _windowDraw.get(); }
    [[nodiscard]] Renderer* OffscreenRenderer() const { return _offscreenDraw.get(); }

private:
    WindowOptions _options;
    WeakRef<Node> _scene;
    Color _clear = Color::Black();
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<Renderer> _windowDraw;
    SDL_Surface* _offscreen = nullptr;
    SDL_Renderer* _offscreenRenderer = nullptr;
    std::unique_ptr<Renderer> _offscreenDraw;
    Input* _input = nullptr; // connected: its mapping is this window's until the window goes
    bool _hasIcon = false;
    /// While full screen: the window's frame before, which leaving full screen restores.
    std::optional<WindowFrame> _windowed;
    bool _invalid = true;
    bool _keepsFrame = false; // the window's target still holds the last frame when the next one starts
    bool _offscreenInvalid = true;
    Node* _overlay = nullptr;
    std::uint64_t _skipped = 0;

    bool MakeOffscreen();
    void ReleaseOffscreen();
    void Draw(SDL_Renderer* target, Renderer& draw, const CanvasPlacement& placement, bool partial);
    [[nodiscard]] float PixelsPerPoint() const;
};

} // namespace engine
