/*
 * Builds small widget trees, draws them offscreen and checks the result, from single probes with a
 * small tolerance up to byte-for-byte comparison of whole frames. The fixture tests add nodes
 * under one canvas, ask the scene for a frame and probe it in canvas units, where (0, 0) is the
 * centre and y points up. The tests of partial redraws keep one window that repaints what changed
 * and compare it after each change with a second window showing the same tree. The remaining tests
 * check how canvas units map to target pixels and window points.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/TempDir.h"
#include "engine/render/Renderer.h"
#include "engine/test_render_kit.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/WidgetDrawTree.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using render_test::Near;
using render_test::PixelAt;
using render_test::Rgba;
using render_test::Scene;

namespace {

// Black is also what a probe finds where nothing was drawn, as long as a test leaves the clear
// colour alone.
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba YELLOW{255, 255, 0, 255};

// A point in canvas units, not surface pixels, so a probe can be worked out directly from the
// positions and sizes given to AddImage.
struct Probe {
    const char* what;
    Vec2 at;
    Rgba expected;
};

// The null check is fatal only to this helper: the calling test carries on after it. The probes
// use EXPECT, so one wrong pixel does not hide the others.
void ExpectPixels(const SDL_Surface* frame, std::initializer_list<Probe> probes) {
    ASSERT_NE(frame, nullptr);
    for (const Probe& p : probes) {
        // The tolerance of 3 absorbs rounding in blends, such as 255 * 0.5 = 127.5, which is
        // expected as 128.
        EXPECT_PRED3(Near, PixelAt(frame, p.at), p.expected, 3) << p.what << " at (" << p.at.x << ", " << p.at.y << ")";
    }
}

// What a frame drawn only where it changed holds is what the same tree drawn whole in another window shows.
void ExpectLikeAWholeRedraw(const SDL_Surface& partial, engine::Window& full) {
    const SDL_Surface* whole = full.RenderToSurface();
    // The sizes in bytes must agree first, or the comparison below could read past the end of the
    // smaller surface.
    ASSERT_EQ(whole->pitch * whole->h, partial.pitch * partial.h);
    // No tolerance here: a single value off by one fails, because a partial redraw has to be
    // indistinguishable from a whole one.
    EXPECT_EQ(std::memcmp(partial.pixels, whole->pixels, static_cast<std::size_t>(partial.pitch) * partial.h), 0);
}

// One frame of a known tree: every widget at a place of its own on a black canvas.
class KnownTree : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so nodes added in one test do not
    // show up in another.
    Scene scene;
    // Members are initialised in the order they are declared, so this has to stay below scene,
    // which it reads.
    engine::Node* canvas = scene.canvas;
};

TEST_F(KnownTree, PlacesTransformsAndLayersImages) {
    Scene::AddImage(canvas, "red", {-200, 400}, {100, 100}, Color{1, 0, 0, 1});
    // Turned by 45 degrees, the square reaches 50 * 1.414 = 70.7 from its centre along the axes,
    // so the probe 65 to the right hits it. The probe at (45, 45) from the centre lies 63.6 out
    // along the turned side's normal, past the 50 where the square ends.
    Scene::AddImage(canvas, "green", {200, 400}, {100, 100}, Color{0, 1, 0, 1})->GetNode()->Rect().localRotationZ = 45;
    // Scale works about the centre: 50 wide at scale 2 covers -50 to 50, so 45 is inside and 60
    // outside.
    Scene::AddImage(canvas, "blue", {0, 0}, {50, 50}, Color{0, 0, 1, 1})->GetNode()->Rect().localScale = {2, 2, 1};
    // Siblings later in the list draw over earlier ones, children over their parent.
    Scene::AddImage(canvas, "under", {-200, 100}, {100, 100}, Color{1, 0, 0, 1});
    // Covers x from -190 to -150, the right part of the red square, which starts at -250. The
    // probe at -230 therefore still sees red.
    Scene::AddImage(canvas, "over", {-170, 100}, {40, 100}, Color{0, 1, 0, 1});
    Node* parent = Scene::AddImage(canvas, "parent", {200, 100}, {100, 100}, Color{0, 0, 1, 1})->GetNode();
    Scene::AddImage(parent, "child", {0, 0}, {20, 20}, Color{1, 1, 0, 1});
    // Nothing of an inactive node or a disabled image shows.
    Scene::AddImage(canvas, "hidden", {0, -400}, {100, 100}, Color{1, 1, 1, 1})->GetNode()->SetActive(false);
    // Disabling acts on the image component alone, while the line before switches off the whole
    // node; both have to leave the background showing.
    Scene::AddImage(canvas, "disabled", {200, -400}, {100, 100}, Color{1, 1, 1, 1})->SetEnabled(false);

    ExpectPixels(scene.Frame(), {
                                    {"red centre", {-200, 400}, RED},
                                    {"just outside red", {-140, 400}, BLACK},
                                    {"rotated square's corner is cut off", {245, 445}, BLACK},
                                    {"rotated square reaches past its old edge", {265, 400}, GREEN},
                                    {"scaled square, inside twice its size", {45, 45}, BLUE},
                                    {"scaled square's outside", {60, 0}, BLACK},
                                    {"earlier sibling", {-230, 100}, RED},
                                    {"later sibling on top", {-170, 100}, GREEN},
                                    {"parent", {230, 100}, BLUE},
                                    {"child on top of its parent", {200, 100}, YELLOW},
                                    {"inactive node", {0, -400}, BLACK},
                                    {"disabled image", {200, -400}, BLACK},
                                });
}

// The groups sit apart from each other so that each probe sees one image over black, and its grey
// level is simply 255 times the effective alpha.
TEST_F(KnownTree, GroupAlphasMultiplyAndMasksClip) {
    auto* half = Scene::AddNode(canvas, "half", {-200, -200}, {200, 200})->AddComponent<engine::CanvasGroup>();
    half->alpha = 0.5f;
    Scene::AddImage(half->GetNode(), "white", {-50, 0}, {100, 100}, Color{1, 1, 1, 1});
    // Nested in the half group, so its image is drawn at 0.5 * 0.5 = 0.25, which gives 255 * 0.25
    // = 63.75, expected as 64.
    auto* quarter =
        Scene::AddNode(half->GetNode(), "quarter", {50, 0}, {100, 100})->AddComponent<engine::CanvasGroup>();
    quarter->alpha = 0.5f;
    Scene::AddImage(quarter->GetNode(), "white", {0, 0}, {100, 100}, Color{1, 1, 1, 1});
    auto* fresh = Scene::AddNode(half->GetNode(), "fresh", {0, -150}, {100, 100})->AddComponent<engine::CanvasGroup>();
    // Cuts the chain of multiplied alphas at this group: with its own alpha left as it was, the
    // image comes out full white although the parent group is at 0.5.
    fresh->ignoreParentGroups = true;
    Scene::AddImage(fresh->GetNode(), "white", {0, 0}, {100, 100}, Color{1, 1, 1, 1});

    // The mask covers x 150 to 250 and y -250 to -150. The yellow image is three times as wide and
    // high, so the probes at (280, -200) and (200, -120) would be yellow without clipping.
    Node* mask = Scene::AddNode(canvas, "mask", {200, -200}, {100, 100});
    mask->AddComponent<engine::RectMask>();
    Scene::AddImage(mask, "wide", {0, 0}, {300, 300}, Color{1, 1, 0, 1});
    // A mask inside a mask clips to both.
    Node* inner = Scene::AddNode(mask, "inner", {50, 50}, {100, 100});
    // The inner mask covers x 200 to 300 and y -200 to -100, which leaves x 200 to 250 and y -200
    // to -150 common to both. The probe at (270, -170) is inside the inner mask but outside the
    // outer one and must stay black.
    inner->AddComponent<engine::RectMask>();
    Scene::AddImage(inner, "blue", {0, 0}, {300, 300}, Color{0, 0, 1, 1});

    ExpectPixels(scene.Frame(), {
                                    {"white at half alpha", {-250, -200}, {128, 128, 128, 255}},
                                    {"white at half of half", {-150, -200}, {64, 64, 64, 255}},
                                    {"a group that ignores its parents", {-200, -350}, {255, 255, 255, 255}},
                                    {"masked image inside the mask", {160, -200}, YELLOW},
                                    {"masked image outside the mask", {280, -200}, BLACK},
                                    {"masked image above the mask", {200, -120}, BLACK},
                                    {"inside both masks", {230, -170}, BLUE},
                                    {"inside the inner mask only", {270, -170}, BLACK},
                                });
}

// Picture rows count downwards while canvas y counts upwards, so row 0 has to land at the highest
// y of the image.
TEST_F(KnownTree, PicturesKeepTheirOrientationFillAndEffect) {
    // Top half red, bottom half blue: a flipped draw would swap them.
    auto halves = render_test::MakePicture(10, 10, [](int, int y) { return y < 5 ? RED : BLUE; });
    Scene::AddImage(canvas, "halves", {-200, 300}, {200, 100}, Color{1, 1, 1, 1})->SetPicture(halves);
    auto* tinted = Scene::AddImage(canvas, "tinted", {0, 300}, {100, 100}, Color{1, 0, 0, 1});
    tinted->SetPicture(render_test::MakePicture(4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; }));
    auto* fill = Scene::AddImage(canvas, "fill", {200, 300}, {200, 50}, Color{0, 1, 0, 1});
    fill->type = engine::Image::Type::Filled;
    // The image spans x 100 to 300, so a quarter from the left ends at 150, between the probes at
    // 120 and 160.
    fill->fillAmount = 0.25f;
    auto* fromTop = Scene::AddImage(canvas, "fromTop", {-200, 0}, {50, 200}, Color{0, 1, 0, 1});
    fromTop->type = engine::Image::Type::Filled;
    fromTop->fillMethod = engine::Image::FillMethod::Vertical;
    // With the vertical method, origin 1 fills from the top: of y -100 to 100 only the half above
    // 0 is drawn.
    fromTop->fillOrigin = 1;
    fromTop->fillAmount = 0.5f;
    auto* grey = Scene::AddImage(canvas, "grey", {0, 0}, {100, 100}, Color{1, 1, 1, 1});
    grey->SetPicture(render_test::MakePicture(4, 4, [](int, int) { return RED; }));
    // At 1 the colour is replaced by its luminance; for pure red that is 0.299 * 255 = 76 in each
    // channel.
    grey->SetMaterialFloat("_EffectAmount", 1);
    auto* aspect = Scene::AddImage(canvas, "aspect", {200, 0}, {100, 100}, Color{1, 1, 1, 1});
    aspect->SetPicture(render_test::MakePicture(20, 10, [](int, int) { return GREEN; }));
    // The 20 by 10 picture fits the 100 by 100 box as 100 by 50, so it ends 25 above the centre
    // and the probe at 40 finds the empty band.
    aspect->preserveAspect = true;

    ExpectPixels(scene.Frame(), {
                                    {"top half of the picture", {-200, 330}, RED},
                                    {"bottom half of the picture", {-200, 270}, BLUE},
                                    {"white picture tinted red", {0, 300}, RED},
                                    {"filled quarter from the left", {120, 300}, GREEN},
                                    {"past the filled quarter", {160, 300}, BLACK},
                                    {"filled half from the top", {-200, 50}, GREEN},
                                    {"unfilled bottom half", {-200, -50}, BLACK},
                                    {"red at full effect is its luminance", {0, 0}, {76, 76, 76, 255}},
                                    {"aspect kept: picture in the middle", {200, 0}, GREEN},
                                    {"aspect kept: band above is empty", {200, 40}, BLACK},
                                });

    // Halfway, the red is halfway to its grey; back at 0 it is plain again.
    grey->SetEffectAmount(0.5f);
    // Half of the way from (255, 0, 0) to (76, 76, 76) is about (166, 38, 38).
    ExpectPixels(scene.Frame(), {{"half effect", {0, 0}, {166, 38, 38, 255}}});
    grey->SetEffectAmount(0);
    ExpectPixels(scene.Frame(), {{"no effect", {0, 0}, RED}});
}

TEST_F(KnownTree, CanvasesDrawBySortingOrder) {
    // The overlay comes first in the tree but sorts last.
    auto overlayNode = std::make_unique<engine::Node>("Overlay");
    overlayNode->AddComponent<engine::Canvas>()->sortingOrder = 100;
    // The tree takes ownership of the node, so only the returned pointer is used from here on.
    // Index 0 puts the overlay before the main canvas; drawn in tree order it would end up
    // underneath.
    Node* overlay = scene.root->AddChild(std::move(overlayNode), 0);
    Scene::AddImage(overlay, "banner", {0, -600}, {100, 100}, Color{0, 1, 0, 1});
    // Wider than the banner, 150 against 50 to each side, so the probe at x 100 sees the lower
    // canvas next to the overlay.
    Scene::AddImage(canvas, "screen", {0, -600}, {300, 100}, Color{1, 0, 0, 1});

    ExpectPixels(scene.Frame(), {{"overlay on top", {0, -600}, GREEN}, {"screen beside it", {100, -600}, RED}});
    scene.window.SetClearColor(Color{0, 0, 1, 1});
    ExpectPixels(scene.Frame(), {{"the background", {0, 0}, BLUE}, {"the overlay over it", {0, -600}, GREEN}});
}

TEST_F(KnownTree, ScreenshotWritesThePngOfTheFrame) {
    Scene::AddImage(canvas, "red", {0, 0}, {100, 100}, Color{1, 0, 0, 1});
    enginetest::TempDir dir;
    // The test does not create the shots folder, so the screenshot has to succeed with a path
    // whose parent folder may not exist yet.
    const auto file = dir / "shots/frame.png";
    ASSERT_TRUE(scene.window.Screenshot(file));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in another pixel layout, so it is converted to RGBA32 before pixels are read
    // from it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 750);
    EXPECT_EQ(rgba->h, 1334);
    // Compared exactly, without the tolerance of the other probes: an opaque fill needs no
    // rounding and PNG is lossless.
    EXPECT_EQ(PixelAt(rgba, {0, 0}), RED);
    EXPECT_EQ(PixelAt(rgba, {0, 200}), BLACK);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

// Frame after frame, a redraw of only the changed areas leaves the same pixels as drawing everything again:
// translucent draws over one another, a rotated one, something moving, appearing and going away.
TEST_F(KnownTree, RedrawingTheChangedAreasMatchesAFullRedraw) {
    // An opaque background over the whole canvas: what stays the same over it gets flattened.
    auto* back = Scene::AddImage(canvas, "back", {0, 0}, {750, 1334}, Color{0.2f, 0.3f, 0.4f, 1});
    // Covers x -250 to 50 and y -50 to 250. The moving image starts below it and then travels
    // across it, so each old position has to be repaired with a translucent layer in between.
    auto* glass = Scene::AddImage(canvas, "glass", {-100, 100}, {300, 300}, Color{1, 1, 1, 0.5f});
    auto* tilted = Scene::AddImage(canvas, "tilted", {150, -150}, {120, 120}, Color{1, 0, 0, 0.7f});
    tilted->GetNode()->Rect().localRotationZ = 30;
    auto* mover = Scene::AddImage(canvas, "mover", {-200, -300}, {80, 80}, Color{0, 1, 0, 0.6f});
    mover->SetPicture(render_test::MakePicture(8, 8, [](int x, int) { return x < 4 ? RED : BLUE; }));
    auto* blink = Scene::AddImage(canvas, "blink", {250, 400}, {60, 60}, Color{1, 1, 0, 1});
    (void)back;

    // Shows the same nodes through a renderer of its own. It borrows the root, which belongs to
    // the fixture's scene and outlives this window.
    engine::Window full{engine::WindowOptions{"full", true}};
    full.SetScene(scene.root.get());
    const struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"a draw moves over translucent ones",
         [&] {
             mover->GetNode()->Rect().anchoredPosition = {-120, 50};
         }},
        {"it moves on",
         [&] {
             mover->GetNode()->Rect().anchoredPosition = {-60, 80};
         }},
        {"it moves again",
         [&] {
             mover->GetNode()->Rect().anchoredPosition = {-40, 90};
         }},
        {"and again",
         [&] {
             mover->GetNode()->Rect().anchoredPosition = {-20, 100};
         }},
        {"and again, over what is flattened by now",
         [&] {
             mover->GetNode()->Rect().anchoredPosition = {0, 110};
         }},
        {"a draw goes away", [&] { blink->GetNode()->SetActive(false); }},
        {"and comes back", [&] { blink->GetNode()->SetActive(true); }},
        {"a translucent draw changes its colour",
         [&] {
             glass->color = {1, 0.5f, 1, 0.4f};
         }},
        {"the rotated one turns", [&] { tilted->GetNode()->Rect().localRotationZ = 50; }},
        {"the background changes",
         [&] {
             back->color = {0.3f, 0.3f, 0.3f, 1};
         }},
        {"a draw is added in the middle of the list",
         [&] {
             // Sibling index 1 places it right above the background and below the glass, which
             // covers the spot, so everything over it has to be blended again in order.
             Scene::AddImage(canvas, "late", {0, 0}, {40, 40}, Color{0, 0, 1, 0.5f})->GetNode()->SetSiblingIndex(1);
         }},
    };
    // The offscreen surface; the frame after it is drawn whole, the ones after that only where they changed.
    const SDL_Surface* partial = scene.window.RenderToSurface();
    int flattened = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Has to report a drawn frame at every step, the first included, where the tree itself has
        // not changed.
        ASSERT_TRUE(scene.window.DrawOffscreenIfChanged());
        ExpectLikeAWholeRedraw(*partial, full);
        // Keeps the highest count, as a step that alters a lower draw may reduce what is
        // flattened; the check after the loop only asks whether it happened at all.
        flattened = std::max(flattened, scene.window.OffscreenRenderer()->LastFrame().flattened);
    }
    EXPECT_GT(flattened, 0) << "the unchanged draws under the moving one were never flattened";
    // Nothing changed: nothing drawn; one small change: few draws sent.
    EXPECT_FALSE(scene.window.DrawOffscreenIfChanged());
    // An opaque image away from the others, so repainting its area should take no more than two
    // draws of any kind.
    blink->color = {1, 0, 1, 1};
    ASSERT_TRUE(scene.window.DrawOffscreenIfChanged());
    const engine::Renderer::FrameStats& sent = scene.window.OffscreenRenderer()->LastFrame();
    EXPECT_LE(sent.fills + sent.copies + sent.geometryCalls, 2);
}

// A text being typed adds a draw at the end of the list every frame: what it has typed so far settles into the
// flattened background behind the newest draws (a translucent dimmer under it included), and every frame still
// shows what a full redraw shows.
TEST_F(KnownTree, DrawsAddedAtTheEndEveryFrameSettleIntoTheFlattenedBackground) {
    Scene::AddImage(canvas, "back", {0, 0}, {750, 1334}, Color{0.2f, 0.3f, 0.4f, 1});
    Scene::AddImage(canvas, "dimmer", {0, 0}, {750, 1334}, Color{0, 0, 0, 0.55f});
    Scene::AddImage(canvas, "panel", {0, 100}, {600, 500}, Color{0.9f, 0.9f, 0.8f, 0.8f});
    engine::Window full{engine::WindowOptions{"full", true}};
    full.SetScene(scene.root.get());
    const SDL_Surface* partial = scene.window.RenderToSurface();
    int flattened = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Glyphs are 30 wide and 40 apart, so they do not overlap, and the last one at x 190 still
        // lies on the panel, which ends at 300.
        Scene::AddImage(canvas, "glyph", {-250.0f + 40.0f * static_cast<float>(i), 200}, {30, 30},
                        Color{0.1f, 0.1f, 0.3f, 0.9f});
        ASSERT_TRUE(scene.window.DrawOffscreenIfChanged());
        ExpectLikeAWholeRedraw(*partial, full);
        // Takes the latest count instead of the highest, because the check below wants the exact
        // state after the twelfth frame.
        flattened = scene.window.OffscreenRenderer()->LastFrame().flattened;
    }
    // Background, dimmer, panel and the glyphs but the three newest.
    EXPECT_EQ(flattened, 3 + 12 - 3);
}

// The offscreen frame blends translucent fills into its pixels itself; they come out exactly as SDL's own
// blend of them (a renderer that cannot read its target) over every colour under them, clipped by a mask.
TEST_F(KnownTree, TranslucentFillsMatchSdlsBlendExactly) {
    // The picture's red follows x, its green y and its blue x ^ y, all within 0 to 255, so the
    // fills above it are blended over a wide spread of values.
    auto* back = Scene::AddImage(canvas, "back", {0, 0}, {750, 1334}, Color{1, 1, 1, 1});
    back->SetPicture(render_test::MakePicture(256, 256, [](int x, int y) {
        return Rgba{static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>(x ^ y), 255};
    }));
    Scene::AddImage(canvas, "dimmer", {0, 0}, {750, 1334}, Color{0, 0, 0, 0.55f});
    Scene::AddImage(canvas, "tint", {-100, 200}, {400, 500}, Color{0.9f, 0.4f, 0.1f, 0.3f});
    Node* masked = Scene::AddNode(canvas, "masked", {150, -300}, {200, 200});
    masked->AddComponent<engine::RectMask>();
    // The mask cuts the 600 wide fill down to 200. Its alpha of 0.02 and the 0.99 of the next
    // image lie near both ends of the range, where rounding errors in a blend show up easily.
    Scene::AddImage(masked, "wide", {0, 0}, {600, 120}, Color{0.2f, 0.8f, 1, 0.02f});
    Scene::AddImage(canvas, "almost", {0, -500}, {700, 100}, Color{1, 1, 1, 0.99f});

    // The renderer draws straight into this surface, so the surface must outlive it; the cleanup
    // at the end destroys the renderer first.
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // Lives in a block of its own so that it is gone before the SDL renderer it uses is
        // destroyed.
        engine::Renderer plain(sdl, engine::WidgetDrawTree::Shared(), SDL_PIXELFORMAT_ABGR8888);
        plain.Render(scene.root.get(), engine::CanvasPlacement::Fit(750, 1334));
        // The clear comes after Render and before Submit, so the comparison depends on nothing
        // being drawn to the target until Submit.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        plain.Submit();
        // SDL may hold back queued draws; the surface is only complete once they are flushed.
        SDL_RenderFlush(sdl);
        // The dimmer, tint, masked and almost opaque images went out as fills, while the
        // background has a picture and is not counted among them.
        EXPECT_EQ(plain.LastFrame().fills, 4);
    }
    const SDL_Surface* frame = scene.Frame();
    ASSERT_EQ(frame->pitch, expected->pitch);
    EXPECT_EQ(std::memcmp(frame->pixels, expected->pixels, static_cast<std::size_t>(frame->pitch) * frame->h), 0);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}

// The scale is the smaller of w / 750 and h / 1334, and what is left over is split evenly. For
// 1500 by 1334 that is min(2, 1) = 1, leaving (1500 - 750) / 2 = 375 on each side; for 375 by 1334
// it is 0.5, leaving (1334 - 667) / 2 = 333.5.
TEST(CanvasPlacement, LetterboxesTheDesignCanvas) {
    struct Case {
        const char* what;
        int w, h;
        float scale, left, top;
    };
    const Case cases[] = {
        {"design size", 750, 1334, 1, 0, 0},
        {"twice as large", 1500, 2668, 2, 0, 0},
        {"wider: bars left and right", 1500, 1334, 1, 375, 0},
        {"taller: bars above and below", 375, 1334, 0.5f, 0, 333.5f},
    };
    for (const Case& c : cases) {
        const auto p = engine::CanvasPlacement::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(p.left, c.left) << c.what;
        EXPECT_FLOAT_EQ(p.top, c.top) << c.what;
        // The canvas centre is the target's centre, and the mapping goes both ways.
        const Vec2 centre = p.ToPixels({0, 0});
        EXPECT_FLOAT_EQ(centre.x, c.w / 2.0f) << c.what;
        EXPECT_FLOAT_EQ(centre.y, c.h / 2.0f) << c.what;
        // A point off the centre on both axes, so a swapped sign or a forgotten offset would show;
        // the tolerance covers float rounding.
        const Vec2 back = p.ToCanvas(p.ToPixels({-100, 250}));
        EXPECT_NEAR(back.x, -100, 1e-3) << c.what;
        EXPECT_NEAR(back.y, 250, 1e-3) << c.what;
    }
    // Up on the canvas is up on the screen.
    EXPECT_LT(engine::CanvasPlacement::Fit(750, 1334).ToPixels({0, 100}).y, 667);
}

TEST(HeadlessWindow, MapsWindowPointsOneToOne) {
    engine::Window window(engine::WindowOptions{"test", true});
    ASSERT_TRUE(window.Open());
    // Without a real window Open still succeeds, yet IsOpen stays false, so callers cannot use
    // IsOpen to tell whether opening worked.
    EXPECT_FALSE(window.IsOpen());
    const Vec2 topLeft = window.WindowToCanvas(0, 0);
    // The top left corner is half the design size from the centre: -750 / 2 = -375 and, with y
    // pointing up, 1334 / 2 = 667.
    EXPECT_FLOAT_EQ(topLeft.x, -375);
    EXPECT_FLOAT_EQ(topLeft.y, 667);
    const Vec2 w = window.CanvasToWindow({0, 0});
    EXPECT_FLOAT_EQ(w.x, 375);
    EXPECT_FLOAT_EQ(w.y, 667);
    window.ToggleFullscreen(); // nothing to toggle, nothing breaks
    EXPECT_FALSE(window.IsFullscreen());
}

// Under the dummy video driver a real window and renderer exist, drawn in software.
TEST(DesktopWindow, FitsThePortraitCanvasAndMapsPointsBothWays) {
    engine::Window window(engine::WindowOptions{"test", false});
    if (!window.Open()) GTEST_SKIP() << "no video driver";
    ASSERT_TRUE(window.IsOpen());
    const Vec2 size = window.WindowSize();
    // Window sizes are whole numbers, so the aspect can only be met approximately.
    EXPECT_NEAR(size.x / size.y, 750.0f / 1334.0f, 0.01f) << "portrait at the design aspect";
    const Vec2 centre = window.WindowToCanvas(size.x / 2, size.y / 2);
    EXPECT_NEAR(centre.x, 0, 1);
    EXPECT_NEAR(centre.y, 0, 1);
    // The canvas's top left corner lands on the window's own, which means the window fits the
    // canvas without bars, to within one point.
    const Vec2 corner = window.CanvasToWindow({-375, 667});
    EXPECT_NEAR(corner.x, 0, 1);
    EXPECT_NEAR(corner.y, 0, 1);

    Scene scene;
    Scene::AddImage(scene.canvas, "red", {0, 0}, {100, 100}, Color{1, 0, 0, 1});
    window.SetScene(scene.root.get());
    window.Present();
    ASSERT_NE(window.WindowRenderer(), nullptr);
    // The tree holds a single image, so exactly one graphic should have been drawn into the
    // window.
    EXPECT_EQ(window.WindowRenderer()->LastFrame().graphics, 1);
    // Screenshots come from the offscreen frame at the design size, whatever the window's size.
    const SDL_Surface* frame = window.RenderToSurface();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 750);
    EXPECT_EQ(PixelAt(frame, {0, 0}), RED);
}

} // namespace
