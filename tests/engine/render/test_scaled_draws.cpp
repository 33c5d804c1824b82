// Pictures drawn at other sizes than their own on a software target: scaled once while they keep a size, drawn
// from their own texture while a tween changes it, and a picture zoomed past the target's edges still lands
// where it should.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/test_render_kit.h"

namespace {

using engine::TextureCache;
using render_test::MakePicture;
using render_test::Rgba;

struct Size {
    int w = 0, h = 0;
};

std::shared_ptr<const engine::Picture> Plain() {
    return MakePicture(8, 8, [](int, int) { return Rgba{200, 40, 10, 255}; });
}

} // namespace

TEST(ScaledDraws, APictureIsScaledOnceWhileItKeepsItsSizeAndDrawnFromItsOwnTextureWhileItChanges) {
    struct Case {
        const char* name;
        std::vector<std::vector<Size>> frames; // the sizes drawn, per frame
        std::vector<std::vector<bool>> scaled; // whether each draw gets a scaled copy
    };
    const std::vector<Case> cases = {
        {"kept", {{{16, 16}}, {{16, 16}}, {{16, 16}}}, {{true}, {true}, {true}}},
        // Each step of the tween and the few frames after its end come from the picture's own texture.
        {"tween",
         {{{16, 16}}, {{20, 20}}, {{24, 24}}, {{28, 28}}, {{28, 28}}, {{28, 28}}, {{28, 28}}, {{28, 28}}},
         {{true}, {false}, {false}, {false}, {false}, {false}, {false}, {true}}},
        // Two sizes every frame settle like one.
        {"two sizes",
         {{{16, 16}, {24, 24}},
          {{16, 16}, {24, 24}},
          {{16, 16}, {24, 24}},
          {{16, 16}, {24, 24}},
          {{16, 16}, {24, 24}},
          {{16, 16}, {24, 24}}},
         {{true, false}, {false, false}, {false, false}, {false, false}, {true, true}, {true, true}}},
        // The first step of a tween that starts after the picture was away a while.
        {"after a pause", {{{16, 16}}, {}, {}, {}, {}, {}, {{20, 20}}}, {{true}, {}, {}, {}, {}, {}, {false}}},
        // More pixels than the target has: mostly off it, the copy would be scaled for nothing.
        {"past the target", {{{80, 80}}, {{80, 80}}}, {{false}, {false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render_test::SoftwareTarget target(SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
        TextureCache cache(target.renderer, SDL_PIXELFORMAT_ARGB8888);
        const auto picture = Plain();
        ASSERT_NE(cache.Get(picture), nullptr);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            cache.BeginFrame();
            for (std::size_t d = 0; d < c.frames[f].size(); ++d) {
                const Size s = c.frames[f][d];
                EXPECT_EQ(cache.GetScaled(picture, 0, 0, 8, 8, s.w, s.h) != nullptr, c.scaled[f][d])
                    << "frame " << f << ", draw " << d;
            }
        }
    }
}

TEST(ScaledDraws, ACopyScaledAfterATweenComesFromTheTextureNotFromTheFileAgain) {
    render_test::SoftwareTarget target(SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    TextureCache cache(target.renderer, SDL_PIXELFORMAT_ARGB8888);
    int reads = 0;
    const auto picture = std::make_shared<const engine::Picture>(8, 8, [&reads] {
        ++reads;
        engine::Picture::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 40, 10, 255));
        return s;
    });
    cache.BeginFrame();
    ASSERT_NE(cache.Get(picture), nullptr);
    ASSERT_EQ(reads, 1);
    EXPECT_FALSE(picture->Resident()) << "the texture holds the pixels";
    SDL_Texture* scaled = nullptr;
    for (int size : {16, 20, 24, 24, 24, 24, 24}) {
        cache.BeginFrame();
        scaled = cache.GetScaled(picture, 0, 0, 8, 8, size, size);
        if (!scaled) {
            ASSERT_NE(cache.Get(picture), nullptr);
        }
    }
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(reads, 1);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    const SDL_Rect at{0, 0, 24, 24};
    ASSERT_EQ(SDL_RenderCopy(target.renderer, scaled, nullptr, &at), 0);
    SDL_RenderFlush(target.renderer);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(target.surface->pixels)[12 * 64 + 12], target.surface->format, &r, &g, &b);
    EXPECT_EQ((Rgba{r, g, b, 255}), (Rgba{200, 40, 10, 255}));
}

// A picture of four colours, one per quadrant, zoomed to twice the canvas about its centre (about 2.5 times its
// own size): each canvas point shows its quadrant's colour, opaque and half faded over black, on the first frame
// (scaled smoothly) and through a tween (to the nearest pixel).
TEST(ScaledDraws, APictureZoomedPastTheTargetsEdgesShowsEachPartWhereItBelongs) {
    const Rgba quadrants[4] = {{250, 20, 20, 255}, {20, 250, 20, 255}, {20, 20, 250, 255}, {240, 240, 20, 255}};
    const auto picture = MakePicture(600, 1000, [&](int x, int y) { return quadrants[(y >= 500) * 2 + (x >= 300)]; });
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        render_test::Scene scene;
        render_test::Scene::AddImage(scene.canvas, "back", {0, 0}, {750, 1334}, engine::Color::Black());
        engine::Image* zoom =
            render_test::Scene::AddImage(scene.canvas, "zoom", {0, 0}, {1500, 2668}, {1, 1, 1, alpha});
        zoom->SetPicture(picture);
        for (const float scale : {2.0f, 1.9f, 1.8f, 1.7f}) {
            SCOPED_TRACE(scale);
            zoom->GetNode()->Rect().sizeDelta = {750 * scale, 1334 * scale};
            const SDL_Surface* frame = scene.Frame();
            ASSERT_NE(frame, nullptr);
            // Canvas y points up; the picture's top rows are its first two quadrants.
            const engine::Vec2 points[4] = {{-200, 300}, {200, 300}, {-200, -300}, {200, -300}};
            for (int q = 0; q < 4; ++q) {
                const Rgba want{static_cast<int>(quadrants[q].r * alpha), static_cast<int>(quadrants[q].g * alpha),
                                static_cast<int>(quadrants[q].b * alpha), 255};
                for (const float near : {0.0f, 1.0f}) {
                    // Close to the seams too: the cut copy keeps the seams on the canvas's centre lines.
                    const engine::Vec2 p{points[q].x * (near ? 0.08f : 1), points[q].y * (near ? 0.05f : 1)};
                    EXPECT_TRUE(render_test::Near(render_test::PixelAt(frame, p), want, 3))
                        << "quadrant " << q << " at " << p.x << "," << p.y << ": " << render_test::PixelAt(frame, p)
                        << " for " << want;
                }
            }
        }
    }
}

// Once a tween has stopped, the picture comes out as it would have had it never moved: smoothly scaled, not left
// at the nearest pixel in the background the renderer keeps of what stands still.
TEST(ScaledDraws, APictureAtRestAfterATweenLooksAsOneThatNeverMoved) {
    const auto picture = MakePicture(600, 1000, [](int x, int y) {
        return Rgba{(x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 255};
    });
    const engine::Vec2 rest{410, 683};
    render_test::Scene still;
    render_test::Scene::AddImage(still.canvas, "back", {0, 0}, {750, 1334}, engine::Color::Black());
    render_test::Scene::AddImage(still.canvas, "zoom", {0, 0}, rest, {1, 1, 1, 1})->SetPicture(picture);
    const SDL_Surface* expected = still.Frame();
    ASSERT_NE(expected, nullptr);

    render_test::Scene moved;
    render_test::Scene::AddImage(moved.canvas, "back", {0, 0}, {750, 1334}, engine::Color::Black());
    engine::Image* zoom = render_test::Scene::AddImage(moved.canvas, "zoom", {0, 0}, {820, 1366}, {1, 1, 1, 1});
    zoom->SetPicture(picture);
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        zoom->GetNode()->Rect().sizeDelta = {820 + (rest.x - 820) * t, 1366 + (rest.y - 1366) * t};
        ASSERT_NE(moved.Frame(), nullptr);
    }
    const SDL_Surface* frame = nullptr;
    for (int i = 0; i < 12; ++i)
        frame = moved.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->pitch, expected->pitch);
    EXPECT_EQ(render_test::DifferingBytes(*frame, *expected), 0);
}

// A fading picture at twice its size while a tween scales it comes out value for value as SDL's own
// nearest-pixel blend of it (a renderer that cannot write its target).
TEST(ScaledDraws, AFadingPictureDrawnToTheNearestPixelMatchesSdlsBlendExactly) {
    const auto back = MakePicture(750, 1334, [](int x, int y) { return Rgba{x % 256, y % 256, (x * y) % 256, 255}; });
    const auto picture = MakePicture(200, 300, [](int x, int y) {
        return Rgba{(x * 9) % 256, (y * 11) % 256, ((x ^ y) * 5) % 256, 255};
    });
    render_test::Scene scene;
    render_test::Scene::AddImage(scene.canvas, "back", {0, 0}, {750, 1334}, {1, 1, 1, 1})->SetPicture(back);
    engine::Image* fade = render_test::Scene::AddImage(scene.canvas, "fade", {0, 0}, {300, 450}, {1, 1, 1, 0.6f});
    fade->SetPicture(picture);
    ASSERT_NE(scene.Frame(), nullptr);
    fade->GetNode()->Rect().sizeDelta = {400, 600};
    const SDL_Surface* frame = scene.Frame();
    ASSERT_NE(frame, nullptr);

    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    SDL_Texture* under = SDL_CreateTextureFromSurface(sdl, back->Surface());
    SDL_Texture* over = SDL_CreateTextureFromSurface(sdl, picture->Surface());
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, under, nullptr, nullptr);
    SDL_SetTextureBlendMode(over, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(over, SDL_ScaleModeNearest);
    SDL_SetTextureAlphaMod(over, 153);
    const SDL_Rect at{175, 367, 400, 600};
    SDL_RenderCopy(sdl, over, nullptr, &at);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(render_test::DifferingBytes(*frame, *expected, at), 0);
    SDL_DestroyTexture(under);
    SDL_DestroyTexture(over);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}
