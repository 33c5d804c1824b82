#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Picture;

/// The textures of one SDL renderer, one per picture id, in the pixel format the renderer's target blends
/// from fastest. A texture lives as long as its picture (Prune) and within a memory budget (SetBudget before an
/// upload, Trim after a frame; least recently drawn first, never one drawn in the frame on screen). A picture read from
/// a file lets go of its pixels once uploaded: the texture holds them, and the file can give them again.
///
/// On a software renderer a picture drawn at another size than its own is scaled once into a texture of that
/// size (a copy at one to one is far cheaper than scaling every frame). One whose drawn size is changing (a
/// scale tween) is drawn from its own texture instead, with the cheap filter while it moves, and scaled once
/// again when it has kept its size for a few frames; so is one that would scale to more pixels than the
/// target has (mostly off screen, its copy would be scaled and stored for nothing). A GPU scales as it
/// samples: there every picture is drawn from its own texture, and a screen's first frame does not scale its
/// pictures on the game thread.
class TextureCache {
public:
    /// textureFormat: an SDL_PIXELFORMAT_* with alpha; 0 lets SDL choose.
    explicit TextureCache(SDL_Renderer* renderer, std::uint32_t textureFormat = 0);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a picture, uploaded on first use; null for an empty picture or a failed upload
    /// (logged once per picture).
    [[nodiscard]] SDL_Texture* Get(const std::shared_ptr<const Picture>& picture);
    /// The part (x, y, w, h in pixels) of a picture scaled to w x h, made on first use; null when the picture
    /// should be drawn scaled from its own texture instead (always, on a GPU). Called once per draw and frame:
    /// it also follows the sizes the picture is drawn at.
    [[nodiscard]] SDL_Texture* GetScaled(const std::shared_ptr<const Picture>& picture, int sx, int sy, int sw, int sh,
                                         int w, int h);
    /// Whether pictures drawn at another size are scaled once into a copy (a software renderer).
    [[nodiscard]] bool ScalesOnce() const { return _software; }
    /// Whether the picture's drawn size changed within the last few frames (it is being scaled by a tween).
    [[nodiscard]] bool Resizing(std::uint64_t pictureId) const;
    /// Marks the start of a frame: what is used from now on counts as on screen.
    void BeginFrame();
    /// Counts the textures of a picture as on screen in this frame before it is drawn, so that making room for
    /// another picture of the same frame never destroys one the frame is about to draw (which would read its
    /// file again at once).
    void Keep(std::uint64_t pictureId);
    /// Destroys the textures of pictures that no longer exist.
    void Prune();
    /// Destroys textures, least recently drawn first, until the rest fit `bytes`; those drawn this frame stay.
    void Trim(std::size_t bytes);
    /// From now on an upload first makes room within `bytes` the same way, so that a new screen's textures
    /// replace the old ones' instead of piling up on them until the frame ends. No limit until set.
    void SetBudget(std::size_t bytes) { _budget = bytes; }
    void Clear();

    [[nodiscard]] std::size_t Size() const { return _entries.size() + _scaled.size(); }
    [[nodiscard]] std::size_t Bytes() const { return _bytes; }
    /// Pictures uploaded since creation (a cache hit does not count; scaled copies do not either).
    [[nodiscard]] std::uint64_t Uploads() const { return _uploads; }
    /// Time spent on the calling thread since creation, in nanoseconds: reading the pixels of a picture that had
    /// none in memory (read), scaling copies (scale) and making textures (upload).
    struct Spent {
        std::uint64_t readNs = 0, scaleNs = 0, uploadNs = 0;
    };
    [[nodiscard]] const Spent& TimeSpent() const { return _spent; }

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr; // null: the upload failed
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    using ScaledKey = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    /// The sizes a picture was drawn at lately: one drawn at several sizes each frame is not resizing.
    struct Resize {
        struct Seen {
            int w = 0, h = 0;
            std::uint64_t frame = 0;
        };
        std::array<Seen, 4> seen{};
        std::uint64_t changed = 0; // the frame it was last drawn at a size new to it; 0: never
    };
    SDL_Renderer* _renderer;
    std::uint32_t _format;
    bool _software = true; // pictures are scaled once to the size they are drawn at, and converted in place
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::map<ScaledKey, Entry> _scaled;
    std::unordered_map<std::uint64_t, Resize> _resizes;
    std::uint64_t _uploads = 0;
    Spent _spent;
    std::uint64_t _frame = 1;
    std::size_t _bytes = 0;
    std::size_t _budget = SIZE_MAX;

    [[nodiscard]] SDL_Texture* Upload(const Picture& picture, SDL_Surface* pixels, std::size_t& bytes);
    /// The picture's pixels, counting the time when they had to be read.
    [[nodiscard]] SDL_Surface* PixelsOf(const Picture& picture);
    /// A texture of _format holding the pixels, converted on the way when their format differs; null on failure.
    [[nodiscard]] SDL_Texture* MakeTexture(SDL_Surface* pixels);
    /// Trims so that a texture of `bytes` more fits the budget.
    void MakeRoom(std::size_t bytes);
    /// Notes that the picture is drawn at w x h this frame.
    void FollowSize(std::uint64_t pictureId, int w, int h);
    /// Scales the part of the picture into a new texture of w x h; from its own texture's pixels when it has
    /// one (a software texture is memory the process can read: no file is read again), else from the picture's.
    [[nodiscard]] SDL_Texture* Scale(const std::shared_ptr<const Picture>& picture, const SDL_Rect& from, int w, int h,
                                     std::size_t& bytes);
    void Destroy(Entry& entry);
};

} // namespace engine
