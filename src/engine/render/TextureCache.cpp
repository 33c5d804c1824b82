/*
 * Turns pictures into SDL textures and evicts the least recently drawn ones to stay within a byte
 * budget. Get serves a picture at its own size, GetScaled a copy for one source part and drawn
 * size. Both look in their map first, then make room, upload and store an entry, even when its
 * texture failed. Entries carry the frame they were last used in; BeginFrame advances that number
 * and Trim sorts by it, so BeginFrame has to come before a frame's draws. Destroy takes back what
 * storing an entry added: the texture, its share of _bytes and its hold on the picture.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A picture drawn at a new size within this many frames is still resizing: scaling a copy for each step
// of a tween would cost a whole scale and upload a frame.
constexpr std::uint64_t STILL_AFTER_FRAMES = 4;

// Gives raw counter ticks: the difference of two readings becomes a time only once it goes through
// Ns.
std::uint64_t NowNs() { return SDL_GetPerformanceCounter(); }

// Performance counter ticks as nanoseconds.
std::uint64_t Ns(std::uint64_t ticks) {
    // The counter's frequency is fixed while the program runs, so it is asked for once. At
    // 10,000,000 ticks a second perTick is 100, and 25 ticks become 2500 ns.
    static const double perTick = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<std::uint64_t>(static_cast<double>(ticks) * perTick);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::uint32_t textureFormat)
    : _renderer(renderer), _format(textureFormat) {
    SDL_RendererInfo info{};
    // A missing renderer or a failed query counts as software. With no renderer this changes
    // nothing, as Get and GetScaled then return null anyway.
    _software = !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Has to run while the renderer still exists: SDL_DestroyRenderer frees the renderer's textures
// itself, and the pointers kept here would dangle.
TextureCache::~TextureCache() { Clear(); }

namespace {

// Pixels from one layout to another, row by row; false when SDL cannot convert between the two.
bool Convert(const SDL_Surface& from, Uint32 format, void* to, int pitch) {
    const Uint32 source = from.format->format;
    // Both directions share one loop, because swapping red and blue is its own inverse.
    const bool swapRedBlue = (source == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888) ||
                             (source == SDL_PIXELFORMAT_ARGB8888 && format == SDL_PIXELFORMAT_ABGR8888);
    if (!swapRedBlue) return SDL_ConvertPixels(from.w, from.h, source, from.pixels, from.pitch, format, to, pitch) == 0;
    // The one conversion pictures need (RGBA bytes to a BGRA target): a loop the compiler vectorises, far quicker
    // than SDL's general blitter.
    const auto w = static_cast<std::size_t>(from.w);
    for (int y = 0; y < from.h; ++y) {
        // Pitch counts bytes and may exceed w * 4, so rows are stepped on byte pointers before the
        // cast to pixels.
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * from.pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (std::size_t x = 0; x < w; ++x) {
            const Uint32 p = in[x];
            // Alpha and green stay in place while the lowest and third bytes change places:
            // 0xFF112233 becomes 0xFF332211.
            out[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
    return true;
}

} // namespace

SDL_Texture* TextureCache::MakeTexture(SDL_Surface* pixels) {
    if (_format == 0) return SDL_CreateTextureFromSurface(_renderer, pixels);
    const bool same = pixels->format->format == _format;
    // The software renderer's texture is a surface it lends out to be written (and read, to scale it): the
    // pixels are converted straight into it. Elsewhere a texture in the pictures' own format takes them as
    // they are.
    const bool lend = _software && !same;
    // Streaming access is what allows SDL_LockTexture, which the conversion below and Scale both
    // use on a software renderer.
    SDL_Texture* texture = SDL_CreateTexture(
        _renderer, _format, _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (!texture) return nullptr;
    bool filled = false;
    if (same) {
        filled = SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) == 0;
    } else if (lend) {
        void* to = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &to, &pitch) == 0) {
            filled = Convert(*pixels, _format, to, pitch);
            // Unlocked even when the conversion failed, so that the texture is no longer lent out
            // when it is destroyed below.
            SDL_UnlockTexture(texture);
        }
    } else {
        // The buffer has no padding between rows and takes four bytes a pixel: a 100x50 picture
        // needs 5000 values and a pitch of 400 bytes.
        const auto w = static_cast<std::size_t>(pixels->w);
        std::vector<Uint32> converted(w * static_cast<std::size_t>(pixels->h));
        filled = Convert(*pixels, _format, converted.data(), static_cast<int>(w * 4)) &&
                 SDL_UpdateTexture(texture, nullptr, converted.data(), static_cast<int>(w * 4)) == 0;
    }
    // A texture that was created but not filled is destroyed, so callers get either a complete one
    // or null.
    if (!filled) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

SDL_Surface* TextureCache::PixelsOf(const Picture& picture) {
    // Pixels already in memory are returned untimed, which keeps readNs to the pictures that had
    // to be read. The result can be null, and both callers test for it.
    if (picture.Resident()) return picture.Surface();
    const std::uint64_t start = NowNs();
    SDL_Surface* pixels = picture.Surface();
    _spent.readNs += Ns(NowNs() - start);
    return pixels;
}

SDL_Texture* TextureCache::Upload(const Picture& picture, SDL_Surface* pixels, std::size_t& bytes) {
    const std::uint64_t start = NowNs();
    SDL_Texture* texture = MakeTexture(pixels);
    _spent.uploadNs += Ns(NowNs() - start);
    // On failure `bytes` is left as it was; callers start it at 0, so a failed upload adds nothing
    // to _bytes.
    if (!texture) {
        Log::Warning("picture " + std::to_string(picture.Id()) + " (" + std::to_string(picture.Width()) + "x" +
                     std::to_string(picture.Height()) + ") could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Counted at four bytes a pixel whatever the format: 256x128 comes to 131072.
    bytes = static_cast<std::size_t>(pixels->w) * pixels->h * 4;
    return texture;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Picture>& picture) {
    if (!picture || picture->Empty() || !_renderer) return nullptr;
    auto it = _entries.find(picture->Id());
    // A hit may hold a null texture from a failed upload. Returning it avoids a new attempt and a
    // new warning on every draw, until Trim or Prune drops the entry.
    if (it != _entries.end()) {
        it->second.lastFrame = _frame;
        return it->second.texture;
    }
    // Room is made before the new texture exists, so old and new ones do not add up beyond the
    // budget where older textures can be given up.
    MakeRoom(picture->Bytes());
    Entry entry{picture, nullptr, 0, _frame};
    if (SDL_Surface* pixels = PixelsOf(*picture)) {
        // The facts about the pixels are found while they are here.
        SDL_Color unused;
        (void)picture->Opaque();
        (void)picture->Uniform(unused);
        entry.texture = Upload(*picture, pixels, entry.bytes);
    }
    ++_uploads;
    _bytes += entry.bytes;
    if (entry.texture) {
        picture->HoldByTexture(1);
        picture->Release();
    }
    return _entries.emplace(picture->Id(), entry).first->second.texture;
}

void TextureCache::FollowSize(std::uint64_t pictureId, int w, int h) {
    Resize& resize = _resizes[pictureId];
    Resize::Seen* same = nullptr;
    Resize::Seen* oldest = &resize.seen[0];
    bool drawnBefore = false, drawnLately = false;
    for (Resize::Seen& seen : resize.seen) {
        if (seen.frame < oldest->frame) oldest = &seen; // an empty slot (frame 0) first
        if (seen.frame == 0) continue;
        drawnBefore = true;
        if (seen.w == w && seen.h == h) same = &seen;
        if (seen.frame + 1 >= _frame) drawnLately = true;
    }
    // A size new to it is a step (the first one of a tween too, however long it was not drawn); so is a size it
    // had before while it was drawn at another in the last frame. A picture drawn at a few sizes every frame
    // keeps them all.
    const bool step = same ? same->frame + 1 < _frame && drawnLately : drawnBefore;
    if (step) resize.changed = _frame;
    // A size already known refreshes its own slot; a new one takes the empty or least recently
    // drawn slot.
    Resize::Seen& slot = same ? *same : *oldest;
    slot = {w, h, _frame};
}

bool TextureCache::Resizing(std::uint64_t pictureId) const {
    const auto it = _resizes.find(pictureId);
    // A step in frame 10 keeps this true for frames 10 to 13; in frame 14 the difference is 4 and
    // the picture counts as still.
    return it != _resizes.end() && it->second.changed != 0 && _frame - it->second.changed < STILL_AFTER_FRAMES;
}

SDL_Texture* TextureCache::GetScaled(const std::shared_ptr<const Picture>& picture, int sx, int sy, int sw, int sh,
                                     int w, int h) {
    if (!_software || !picture || picture->Empty() || !_renderer || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return nullptr;
    // Comes before the lookup so that draws served from an existing copy are recorded too;
    // otherwise their slot would age and the same size would later look like a step.
    FollowSize(picture->Id(), w, h);
    if (Resizing(picture->Id())) return nullptr;
    const ScaledKey key{picture->Id(), sx, sy, sw, sh, w, h};
    auto it = _scaled.find(key);
    if (it != _scaled.end()) {
        it->second.lastFrame = _frame;
        return it->second.texture;
    }
    // The areas are compared in 64 bits because w * h can overflow an int. On a 1920x1080 target
    // (2,073,600 pixels) a 2000x1000 copy is made and a 2000x1100 one is not. If the size query
    // fails, the limit does not apply.
    if (int tw = 0, th = 0; SDL_GetRendererOutputSize(_renderer, &tw, &th) == 0 &&
                            static_cast<std::int64_t>(w) * h > static_cast<std::int64_t>(tw) * th)
        return nullptr;

    // This may destroy the picture's own texture if it was not used this frame. Scale looks it up
    // only afterwards, so it then falls back to the picture's pixels.
    MakeRoom(static_cast<std::size_t>(w) * h * 4);
    Entry entry{picture, nullptr, 0, _frame};
    // Scaled ahead by the worker that decoded it: only uploaded here.
    SDL_Surface* ahead =
        sx == 0 && sy == 0 && sw == picture->Width() && sh == picture->Height() ? picture->ScaledCopy(w, h) : nullptr;
    entry.texture = ahead ? Upload(*picture, ahead, entry.bytes) : Scale(picture, {sx, sy, sw, sh}, w, h, entry.bytes);
    // The ready-made copy is given up only once a texture holds it.
    if (entry.texture && ahead) picture->DropScaledCopy();
    _bytes += entry.bytes;
    if (entry.texture) {
        picture->HoldByTexture(1);
        if (picture->Reloadable()) picture->Release();
    }
    return _scaled.emplace(key, entry).first->second.texture;
}

SDL_Texture* TextureCache::Scale(const std::shared_ptr<const Picture>& picture, const SDL_Rect& from, int w, int h,
                                 std::size_t& bytes) {
    SDL_Texture* own = nullptr;
    // The texture's memory can be wrapped as a surface only when its layout is known, which a
    // _format of 0 does not tell.
    if (auto it = _entries.find(picture->Id()); it != _entries.end() && _format != 0) own = it->second.texture;
    void* ownPixels = nullptr;
    int ownPitch = 0;
    // When the lock fails the picture's own pixels are used instead, and nothing is unlocked at
    // the end.
    if (own && SDL_LockTexture(own, nullptr, &ownPixels, &ownPitch) != 0) own = nullptr;
    SDL_Surface* source =
        own ? SDL_CreateRGBSurfaceWithFormatFrom(ownPixels, picture->Width(), picture->Height(), 32, ownPitch, _format)
            : nullptr;
    SDL_Surface* pixels = source ? source : PixelsOf(*picture);
    SDL_Texture* texture = nullptr;
    if (pixels) {
        const std::uint64_t start = NowNs();
        // The target takes the source's format because SDL_SoftStretchLinear works only between
        // surfaces of the same format.
        if (SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixels->format->format)) {
            SDL_Rect to{0, 0, w, h};
            const bool done = SDL_SoftStretchLinear(pixels, &from, scaled, &to) == 0;
            // Stopped before Upload, which counts its own time, so no work is counted in both
            // figures.
            _spent.scaleNs += Ns(NowNs() - start);
            if (done) texture = Upload(*picture, scaled, bytes);
            SDL_FreeSurface(scaled);
        }
    }
    // The surface only borrows the locked memory, so it is freed before the texture is unlocked.
    if (source) SDL_FreeSurface(source);
    if (own) SDL_UnlockTexture(own);
    return texture;
}

void TextureCache::BeginFrame() { ++_frame; }

void TextureCache::Keep(std::uint64_t pictureId) {
    if (auto it = _entries.find(pictureId); it != _entries.end()) it->second.lastFrame = _frame;
    // Keys sort by picture id first, so all copies of one picture are neighbours, and INT_MIN in
    // the other places starts at the first of them.
    for (auto it = _scaled.lower_bound({pictureId, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != _scaled.end() && std::get<0>(it->first) == pictureId; ++it)
        it->second.lastFrame = _frame;
}

void TextureCache::Destroy(Entry& entry) {
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        // Balances the hold taken when the entry was stored; a picture that is already gone has no
        // count to correct.
        if (std::shared_ptr<const Picture> picture = entry.picture.lock()) picture->HoldByTexture(-1);
    }
    entry.texture = nullptr;
    _bytes -= entry.bytes;
    // Zeroed so that a second call on the same entry does not subtract its bytes again.
    entry.bytes = 0;
}

void TextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.picture.expired()) {
            Destroy(it->second);
            _resizes.erase(it->first);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->second.picture.expired()) {
            Destroy(it->second);
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Trim(std::size_t bytes) {
    if (_bytes <= bytes) return;
    // Pointers into both maps stay valid because nothing is inserted or erased until the loop
    // below is done.
    std::vector<std::pair<std::uint64_t, Entry*>> order;
    for (auto& [id, entry] : _entries)
        order.emplace_back(entry.lastFrame, &entry);
    for (auto& [key, entry] : _scaled)
        order.emplace_back(entry.lastFrame, &entry);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [frame, entry] : order) {
        // The list is sorted, so the first entry of the current frame means the rest are of it
        // too. With 40 bytes each from frames 5, 6 and 7, a limit of 50 and frame 7 current, the
        // first two go and 40 bytes remain.
        if (_bytes <= bytes || frame >= _frame) break;
        if (entry->texture) Destroy(*entry);
        // Marks the entry for the erasure below. Frames count from 1, so no entry in use carries
        // 0.
        entry->lastFrame = 0;
    }
    // An entry without its texture is made again on its next use.
    std::erase_if(_entries, [](const auto& item) {
        return item.second.texture == nullptr && item.second.bytes == 0 && item.second.lastFrame == 0;
    });
    std::erase_if(_scaled,
                  [](const auto& item) { return item.second.texture == nullptr && item.second.lastFrame == 0; });
}

void TextureCache::MakeRoom(std::size_t bytes) {
    if (_budget == SIZE_MAX || _bytes + bytes <= _budget) return;
    // The subtraction is unsigned, so an upload as large as the budget or larger asks for 0
    // instead of wrapping round. With a budget of 100 and 30 bytes to come, the rest is trimmed to
    // 70.
    Trim(bytes < _budget ? _budget - bytes : 0);
}

void TextureCache::Clear() {
    // Destroy has to visit the entries before the maps are emptied, as they hold the only pointers
    // to the textures.
    for (auto& [id, entry] : _entries)
        Destroy(entry);
    for (auto& [key, entry] : _scaled)
        Destroy(entry);
    _entries.clear();
    _scaled.clear();
    _resizes.clear();
}

} // namespace engine
