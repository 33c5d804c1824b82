#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Picture>& picture) {
    if (!picture || picture->Empty() || !_renderer) return nullptr;
    auto it = _entries.find(picture->Id());
    if (it != _entries.end()) return it->second.texture;

    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, picture->Surface());
    ++_uploads;
    if (!texture) {
        Log::Warning("picture " + std::to_string(picture->Id()) + " (" + std::to_string(picture->Width()) + "x" +
                     std::to_string(picture->Height()) + ") could not become a texture: " + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    _entries.emplace(picture->Id(), Entry{picture, texture});
    return texture;
}

void TextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [id, entry] : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
}

} // namespace engine
