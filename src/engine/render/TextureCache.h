#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Picture;

/// The textures of one SDL renderer, one per picture id. A texture lives as long as its picture: Prune
/// drops the ones whose pictures are gone (ids are never reused, so an id can never name a newer picture).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a picture, uploaded on first use; null for an empty picture or a failed upload
    /// (logged once per picture).
    [[nodiscard]] SDL_Texture* Get(const std::shared_ptr<const Picture>& picture);
    /// Destroys the textures of pictures that no longer exist.
    void Prune();
    void Clear();

    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    /// Pictures uploaded since creation (a cache hit does not count).
    [[nodiscard]] std::uint64_t Uploads() const { return _uploads; }

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr; // null: the upload failed
    };
    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::uint64_t _uploads = 0;
};

} // namespace engine
