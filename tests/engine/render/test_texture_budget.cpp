#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/test_render_kit.h"

namespace {

using engine::TextureCache;
using render_test::MakePicture;
using render_test::Rgba;

constexpr int SIDE = 32;
constexpr std::size_t ONE = std::size_t{SIDE} * SIDE * 4;

std::shared_ptr<const engine::Picture> Solid() {
    return MakePicture(SIDE, SIDE, [](int, int) { return Rgba{10, 20, 30, 255}; });
}

} // namespace

TEST(TextureCache, AnUploadMakesRoomWithinTheBudgetButKeepsWhatThisFrameDraws) {
    render_test::SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    TextureCache cache(target.renderer);
    cache.SetBudget(2 * ONE);
    auto a = Solid(), b = Solid(), c = Solid(), d = Solid();

    cache.BeginFrame();
    ASSERT_NE(cache.Get(a), nullptr);
    cache.BeginFrame();
    ASSERT_NE(cache.Get(b), nullptr);
    EXPECT_TRUE(a->HeldByTexture());

    // A new frame's picture pushes out the one drawn longest ago.
    cache.BeginFrame();
    ASSERT_NE(cache.Get(c), nullptr);
    EXPECT_EQ(cache.Bytes(), 2 * ONE);
    EXPECT_FALSE(a->HeldByTexture());
    EXPECT_TRUE(b->HeldByTexture());
    EXPECT_TRUE(c->HeldByTexture());

    // Everything one frame draws stays, whatever the budget.
    ASSERT_NE(cache.Get(b), nullptr);
    ASSERT_NE(cache.Get(d), nullptr);
    ASSERT_NE(cache.Get(a), nullptr);
    EXPECT_EQ(cache.Bytes(), 4 * ONE);
    const auto uploads = cache.Uploads();
    ASSERT_NE(cache.Get(c), nullptr);
    EXPECT_EQ(cache.Uploads(), uploads) << "kept, not uploaded again";

    // And goes at the end of the frame's trim.
    cache.BeginFrame();
    cache.Trim(2 * ONE);
    EXPECT_LE(cache.Bytes(), 2 * ONE);
    cache.Clear();
    for (const auto& p : {a, b, c, d})
        EXPECT_FALSE(p->HeldByTexture());
}

// A frame whose pictures do not fit the budget: a picture new to it, drawn before the others, must not push out
// the textures the same frame draws next, or each of them is read from its file again on the game thread.
TEST(TextureCache, AFrameOverTheBudgetReadsEachOfItsPicturesOnce) {
    render_test::Scene scene;
    std::vector<int> reads(4, 0);
    std::vector<std::shared_ptr<const engine::Picture>> pictures;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        pictures.push_back(std::make_shared<const engine::Picture>(SIDE, SIDE, [&reads, i] {
            ++reads[i];
            engine::Picture::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32));
            // Two colours: a picture of one is drawn as a fill, without a texture.
            SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 10, 20, static_cast<Uint8>(40 * i), 255));
            const SDL_Rect half{0, 0, SIDE / 2, SIDE};
            SDL_FillRect(s.get(), &half, SDL_MapRGBA(s->format, 200, 20, 10, 255));
            return s;
        }));
    }
    // The first one comes in on the second frame, ahead of the others in drawing order.
    std::vector<engine::Node*> nodes;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        engine::Image* image = render_test::Scene::AddImage(scene.canvas, "p" + std::to_string(i),
                                                            {-300.0f + 100.0f * static_cast<float>(i), 0}, {SIDE, SIDE},
                                                            engine::Color{1, 1, 1, 1});
        image->SetPicture(pictures[i]);
        nodes.push_back(image->GetNode());
    }
    nodes[0]->SetActive(false);
    ASSERT_NE(scene.Frame(), nullptr);
    engine::TextureCache& textures = scene.window.OffscreenRenderer()->Textures();
    textures.Trim(ONE);
    textures.SetBudget(ONE);

    nodes[0]->SetActive(true);
    ASSERT_NE(scene.Frame(), nullptr);
    EXPECT_EQ(reads, (std::vector<int>{1, 1, 1, 1}));
}
