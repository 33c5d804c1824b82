#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/TextureCache.h"

namespace engine {

class DrawTree;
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

/// Draws the live tree through one SDL renderer. The surfaces the tree names (its canvases, by sortingOrder and
/// tree order among equals; a tree without any is drawn as one) are drawn in turn; inside one, a node's drawables
/// are drawn before its children, children in order. Inactive nodes and disabled drawables are skipped; group
/// alphas multiply down the tree; a node that clips clips its descendants to its axis-aligned bounds. What is a
/// surface, a group or a clip the tree says (DrawTree, answered by the widgets).
///
/// A frame is first written down as a list of draws (Render), then sent to SDL (Submit). The list of the last
/// submitted frame is kept by its signature, so a caller can leave out a frame in which nothing changed
/// (Changed). Graphics wholly outside the clip are never asked to draw, so their pictures are not resolved
/// and their texts not laid out. Axis-aligned pictures go through SDL's copy (one to one where the picture was
/// scaled once to the size it is drawn at) and plain quads through its fill; only rotated ones are geometry.
class Renderer {
public:
    struct FrameStats {
        int graphics = 0;      // graphics asked to draw
        int culled = 0;        // graphics left out, wholly outside the clip
        int copies = 0;        // SDL_RenderCopy calls
        int fills = 0;         // SDL_RenderFillRect calls
        int geometryCalls = 0; // SDL_RenderGeometry calls
        int flattened = 0;     // draws taken from the flattened background instead
    };

    /// textureFormat: the SDL_PIXELFORMAT_* textures are kept in (one the target blends from fast); 0: SDL's.
    Renderer(SDL_Renderer* renderer, const DrawTree& tree, std::uint32_t textureFormat = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Writes down every canvas under root (root included), then `overlay` when given, for the next Submit.
    void Render(Node* root, const CanvasPlacement& placement, Node* overlay = nullptr);
    void Render(Node& root, const CanvasPlacement& placement) { Render(&root, placement); }
    /// True when the frame written down differs from the last one submitted.
    [[nodiscard]] bool Changed() const { return !_submitted || _signature != _submittedSignature; }
    /// Sends the frame written down to SDL (into the current target; the caller clears and presents).
    void Submit();
    /// The parts of the target where the frame written down can differ from the last one submitted: the
    /// bounds of the draws that changed, before and after, merged into rectangles that do not overlap.
    /// Empty when nothing changed; the whole target (`full` set) when there is no last frame to go by.
    [[nodiscard]] std::vector<SDL_Rect> DirtyRects(bool& full) const;
    /// True when the frame written down starts with an opaque draw over the whole canvas: whatever the target
    /// held there before does not show, so it needs no clearing.
    [[nodiscard]] bool CoversCanvas() const;
    /// Sends only what falls inside `areas` (which must not overlap), clipped to them, over a target that
    /// still holds the last submitted frame; the caller clears those areas first.
    void Submit(std::span<const SDL_Rect> areas);

    // --- for graphics, during Render ---
    /// A picture (or, when it is null or empty, a solid colour) over a rectangle of a node's local space;
    /// uv is the part of the picture in 0..1, y down.
    void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& local, const Rect& uv,
                     const Affine& world, Color color);
    /// Untextured quads in one call.
    void DrawQuads(std::span<const ColoredQuad> quads);
    /// Target pixels per canvas unit.
    [[nodiscard]] float PixelsPerUnit() const { return _placement.scale; }

    /// Lets go of every texture and the flattened background; the next frame uploads what it draws again.
    void Release();
    /// Lets go of the flattened background and of the last frame, keeping the textures: the next frame is drawn
    /// whole, draw by draw.
    void ForgetFrame();

    /// The surface the renderer's own target is, when this process can read it (a software renderer's): large
    /// translucent fills and flattening then work on its pixels directly. Null: none.
    void SetTargetSurface(SDL_Surface* target) { _target = target; }

    [[nodiscard]] TextureCache& Textures() { return _textures; }
    [[nodiscard]] const FrameStats& LastFrame() const { return _stats; }
    [[nodiscard]] SDL_Renderer* Sdl() const { return _renderer; }

private:
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    struct Command {
        Kind kind = Kind::Fill;
        bool blend = true;
        bool nearest = false; // a scaled copy drawn to the nearest pixel while its size is changing
        SDL_Color color{};
        SDL_Rect clip{};
        SDL_Rect dst{};
        SDL_Rect src{};
        std::size_t picture = 0; // index into _pictures, for Copy and textured Geometry (+1; 0 for none)
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Rect bounds{}; // target pixels the draw can touch
    };
    /// What a submitted draw was, for the next frame's comparison.
    struct Drawn {
        std::uint64_t hash = 0;
        SDL_Rect bounds{};
    };

    SDL_Renderer* _renderer;
    const DrawTree& _tree;
    TextureCache _textures;
    CanvasPlacement _placement;
    SDL_Rect _clip{};
    FrameStats _stats;
    std::vector<Command> _commands;
    std::vector<std::shared_ptr<const Picture>> _pictures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::uint64_t _signature = 0;
    std::uint64_t _submittedSignature = 0;
    bool _submitted = false;
    std::vector<Drawn> _drawn;          // the last submitted frame
    std::vector<std::uint64_t> _hashes; // per command of the frame written down
    CanvasPlacement _submittedPlacement;
    SDL_Rect _appliedClip{}; // the clip last set on SDL during Submit
    SDL_Rect _output{};      // the target's pixels, during Submit
    // The draws that have stayed the same at the start of the list for a few frames, from an opaque one that
    // covers the canvas on, flattened into one texture: a frame copies it and draws only what follows.
    struct Flat {
        SDL_Texture* texture = nullptr;
        std::size_t count = 0; // draws it holds
        std::uint64_t hash = 0;
        SDL_Rect rect{};                // the canvas in target pixels, when it was made
        std::size_t stable[2] = {0, 0}; // leading draws the last two frames shared with the frame before each
        bool onTarget = false;          // made from the target this frame: its draws are there already
    } _flat;
    SDL_Surface* _target = nullptr;
    std::uint32_t _format;

    void DrawNode(const Node& node, const Affine& world, float alpha);
    void DrawSurface(Node& node);
    /// Target-pixel bounds of a rect of a node's local space.
    [[nodiscard]] SDL_Rect PixelBounds(const Rect& local, const Affine& world) const;
    [[nodiscard]] bool OutsideClip(const Rect& local, const Affine& world) const;
    void Push(Command command, const std::shared_ptr<const Picture>& picture);
    static void Sign(std::uint64_t& hash, const void* bytes, std::size_t size);
    void SubmitCommand(const Command& c, std::span<const SDL_Rect> areas, bool whole, std::int64_t tick);
    void SubmitGeometry(const Command& c, SDL_Texture* texture);
    void Remember();
    void CopyFlat(std::span<const SDL_Rect> areas);
    /// The current target is _target, in a layout BlendFill writes (four bytes, eight bits a channel, the
    /// colours where the textures have theirs; alpha, or a byte unused).
    [[nodiscard]] bool Readable() const;
    /// Where _target's pixels keep their alpha, or their unused byte.
    [[nodiscard]] unsigned AlphaShift() const;
    /// A translucent fill written into _target's pixels as SDL would blend it; false when it cannot be.
    bool BlendFill(const SDL_Rect& dst, const SDL_Rect& clip, SDL_Color color);
    /// A copy scaled to the nearest pixel written into _target's pixels as SDL would blend it, from a
    /// texture in _target's layout; false when it cannot be.
    bool NearestCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip,
                     SDL_Color mod, bool blend);
    [[nodiscard]] std::uint64_t PrefixHash(std::size_t count) const;
    /// How many leading draws the flattened texture stands for this frame (made or grown as needed); 0: none.
    /// whole: the frame is drawn all over, not only in changed areas.
    std::size_t UseFlat(std::int64_t tick, bool whole);
};

} // namespace engine
