#include <SDL.h>

#include <gtest/gtest.h>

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
