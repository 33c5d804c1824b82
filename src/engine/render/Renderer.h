#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Node;
class Picture;

/// Where the canvas sits in a render target: its top-left corner and its scale, in target pixels.
struct CanvasPlacement {
    float scale = 1;
    float left = 0;
    float top = 0;

    /// The design canvas scaled to fit a target of that size, centred (letterboxed).
    [[nodiscard]] static CanvasPlacement Fit(int width, int height);
    /// Canvas units (origin at the centre, y up) to target pixels (origin top left, y down).
    [[nodiscard]] Vec2 ToPixels(Vec2 canvas) const;
    [[nodiscard]] Vec2 ToCanvas(Vec2 pixels) const;
    /// The canvas area in target pixels.
    [[nodiscard]] SDL_Rect PixelRect() const;
};

/// An untextured quad with its corners in canvas units, in drawing order around the quad.
struct ColoredQuad {
    Vec2 corners[4];
    Color color;
};

/// Draws the live tree through one SDL renderer. Canvases are drawn by sortingOrder (tree order among
/// equals; a tree without any canvas is drawn as one); inside a canvas, a node's graphics are drawn before its
/// children, children in order. Inactive nodes and disabled graphics are skipped; CanvasGroup alphas multiply down the
/// tree; RectMask and scroll view viewports clip their descendants to their axis-aligned bounds.
class Renderer {
public:
    struct FrameStats {
        int graphics = 0;      // graphics asked to draw
        int geometryCalls = 0; // SDL_RenderGeometry calls
    };

    explicit Renderer(SDL_Renderer* renderer);

    /// Draws every canvas under root (root included) into the current target; the caller clears and presents.
    void Render(Node& root, const CanvasPlacement& placement);

    // --- for graphics, during Render ---
    /// A picture (or, when it is null or empty, a solid colour) over a rectangle of a node's local space;
    /// uv is the part of the picture in 0..1, y down.
    void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& local, const Rect& uv,
                     const Affine& world, Color color);
    /// Untextured quads in one call.
    void DrawQuads(std::span<const ColoredQuad> quads);
    /// Target pixels per canvas unit.
    [[nodiscard]] float PixelsPerUnit() const { return _placement.scale; }

    [[nodiscard]] TextureCache& Textures() { return _textures; }
    [[nodiscard]] const FrameStats& LastFrame() const { return _stats; }
    [[nodiscard]] SDL_Renderer* Sdl() const { return _renderer; }

private:
    SDL_Renderer* _renderer;
    TextureCache _textures;
    CanvasPlacement _placement;
    SDL_Rect _clip{};
    bool _clipApplied = false;
    FrameStats _stats;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;

    void DrawNode(const Node& node, const Affine& world, float alpha);
    /// Target-pixel bounds of a node's rect.
    [[nodiscard]] SDL_Rect PixelBounds(const Node& node, const Affine& world) const;
    void ApplyClip();
    void Submit(SDL_Texture* texture);
};

} // namespace engine
