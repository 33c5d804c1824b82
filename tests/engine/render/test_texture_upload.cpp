// Pictures (RGBA bytes) uploaded into textures of each layout a target can ask for, drawn one to one and
// scaled, must show the colours they hold.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/TextureCache.h"
#include "engine/test_render_kit.h"

using render_test::MakePicture;
using render_test::Rgba;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

/// A picture whose every pixel differs in each channel, alpha fully opaque so blending keeps it as it is.
std::shared_ptr<const engine::Picture> Pattern(int w, int h) {
    return MakePicture(w, h, [](int x, int y) { return Rgba{x * 40 + 5, y * 30 + 7, (x + y) * 11 + 90, 255}; });
}

Rgba Read(const SDL_Surface& target, int x, int y) {
    const auto* p = static_cast<const Uint8*>(target.pixels) + y * target.pitch + x * 4;
    Uint32 pixel = 0;
    std::memcpy(&pixel, p, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, target.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

} // namespace

TEST(TextureUpload, EveryTextureLayoutShowsThePicturesColours) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        std::unique_ptr<SDL_Surface, SurfaceDeleter> target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            engine::TextureCache cache(renderer, format);
            const auto picture = Pattern(4, 3);
            SDL_Texture* texture = cache.Get(picture);
            ASSERT_NE(texture, nullptr);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            const SDL_Rect at{0, 0, 4, 3};
            ASSERT_EQ(SDL_RenderCopy(renderer, texture, nullptr, &at), 0);
            // Scaled once to twice its size: a uniform area keeps its colour whatever the filter.
            const auto plain = MakePicture(2, 2, [](int, int) { return Rgba{200, 40, 10, 255}; });
            SDL_Texture* scaled = cache.GetScaled(plain, 0, 0, 2, 2, 4, 4);
            ASSERT_NE(scaled, nullptr);
            SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
            const SDL_Rect below{0, 4, 4, 4};
            ASSERT_EQ(SDL_RenderCopy(renderer, scaled, nullptr, &below), 0);
            SDL_RenderFlush(renderer);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(Read(*target, x, y), (Rgba{x * 40 + 5, y * 30 + 7, (x + y) * 11 + 90, 255}))
                        << x << "," << y;
            }
            EXPECT_EQ(Read(*target, 1, 5), (Rgba{200, 40, 10, 255}));
        }
        SDL_DestroyRenderer(renderer);
    }
}
