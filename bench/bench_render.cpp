// One frame of a screen full of widgets (300 images, a third of them pictures and some rotated, and 100
// Japanese texts) drawn offscreen by SDL's software renderer, against a plain memcpy of the same frame's
// bytes. Then the text cache: rendering a text whose string changed against drawing one that did not.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

// The two grids divide the same 750 x 1334 canvas: 15 x 20 gives 300 images in cells of 50 x 66.7,
// and 5 x 20 gives 100 texts in cells of 150 x 66.7.
constexpr int IMAGE_COLUMNS = 15;
constexpr int IMAGE_ROWS = 20;
constexpr int TEXT_COLUMNS = 5;
constexpr int TEXT_ROWS = 20;
// Four bytes a pixel, 4,002,000 in all. The multiplication starts in std::size_t, so it is not
// done in int.
constexpr std::size_t FRAME_BYTES = std::size_t{750} * 1334 * 4;

// A 64 x 64 board of 8-pixel squares. The parity of `seed` decides whether the top left square is
// lit, and the seed also sets the red of the unlit squares (seed 9 gives 270 % 256 = 14), so that
// the ten boards differ from each other. The returned picture takes over the surface.
std::shared_ptr<const engine::Picture> Checker(int seed) {
    engine::Picture::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 64; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < 64; ++x) {
            const bool on = ((x / 8) + (y / 8) + seed) % 2 == 0;
            row[x * 4 + 0] = static_cast<Uint8>(on ? 240 : 30 * seed % 256);
            row[x * 4 + 1] = static_cast<Uint8>(on ? 200 : 90);
            row[x * 4 + 2] = static_cast<Uint8>(on ? 40 : 160);
            row[x * 4 + 3] = 255;
        }
    }
    return std::make_shared<const engine::Picture>(std::move(s));
}

/// The screen: a grid of images over the whole canvas, a fifth of them under a half-transparent group,
/// and a grid of texts over them.
struct Screen {
    // Declared before the window, which is given a plain pointer to this node: members are
    // destroyed in reverse order, so the window goes first and never outlives its scene.
    std::unique_ptr<engine::Node> root = std::make_unique<engine::Node>("");
    engine::Window window{engine::WindowOptions{"bench", true}};
    // Borrowed pointers; the components belong to the nodes under `root`.
    std::vector<engine::Text*> texts;

    Screen() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::Log::SetEcho(false);
        root->MakeWorldRoot();
        window.SetScene(root.get());
        engine::Node* canvas = root->CreateChild("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* faded = canvas->CreateChild("faded");
        // As large as the canvas, so that one position formula serves an image whether its parent
        // is this group or the canvas.
        faded->SetSize({750, 1334});
        faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;

        std::vector<std::shared_ptr<const engine::Picture>> pictures;
        pictures.reserve(10);
        for (int i = 0; i < 10; ++i)
            pictures.push_back(Checker(i));
        const float w = 750.0f / IMAGE_COLUMNS;
        const float h = 1334.0f / IMAGE_ROWS;
        for (int i = 0; i < IMAGE_COLUMNS * IMAGE_ROWS; ++i) {
            const auto col = static_cast<float>(i % IMAGE_COLUMNS);
            const int rowIndex = i / IMAGE_COLUMNS;
            const auto row = static_cast<float>(rowIndex);
            // With 15 columns, every fifth image means columns 0, 5 and 10 of each row: 60 images
            // take the group's alpha.
            engine::Node* n = (i % 5 == 0 ? faded : canvas)->CreateChild("image" + std::to_string(i));
            // The centre of the cell, with the origin in the middle of the canvas and y upwards.
            // Image 16 is in column 1, row 1: x = -375 + 50 * 1.5 = -300, y = 667 - 66.7 * 1.5 =
            // about 567.
            n->Rect().anchoredPosition = {-375 + w * (col + 0.5f), 667 - h * (row + 0.5f)};
            n->SetSize({w - 4, h - 4});
            if (i % 7 == 0) n->Rect().localRotationZ = 15;
            auto* image = n->AddComponent<engine::Image>();
            // Red rises from 0.2 to 0.76 across the columns and blue falls from 0.9 to 0.33 down
            // the rows, so no two images share a tint.
            image->color = engine::Color{0.2f + 0.6f * col / IMAGE_COLUMNS, 0.4f, 0.9f - 0.6f * row / IMAGE_ROWS, 1};
            // 3 and 10 have no common factor, so the 100 images with a picture go through all ten
            // boards; the others keep their plain colour.
            if (i % 3 == 0) image->SetPicture(pictures[i % pictures.size()]);
        }
        const float tw = 750.0f / TEXT_COLUMNS;
        const float th = 1334.0f / TEXT_ROWS;
        for (int i = 0; i < TEXT_COLUMNS * TEXT_ROWS; ++i) {
            engine::Node* n = canvas->CreateChild("text" + std::to_string(i));
            const auto col = static_cast<float>(i % TEXT_COLUMNS);
            const int rowIndex = i / TEXT_COLUMNS;
            const auto row = static_cast<float>(rowIndex);
            n->Rect().anchoredPosition = {-375 + tw * (col + 0.5f), 667 - th * (row + 0.5f)};
            n->SetSize({tw, th});
            auto* text = n->AddComponent<engine::Text>();
            // The number makes each of the 100 strings different, so none repeats another's.
            text->text = "ステージ" + std::to_string(i + 1) + " 謎解き";
            text->fontSize = 22;
            text->alignment = engine::TextAnchor::MiddleCenter;
            texts.push_back(text);
        }
        (void)window.RenderToSurface(); // uploads the textures and renders the texts once
    }
};

// Built at the first call and shared by the benchmarks below, which call it before their loops so
// that the building is not timed. Changes to its texts carry over from one benchmark to the next.
Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void Frame_SoftwareRender(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.window.RenderToSurface());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FRAME_BYTES));
}
BENCHMARK(Frame_SoftwareRender)->Unit(benchmark::kMillisecond);

void Frame_Memcpy(benchmark::State& state) {
    // Drawn once, before the timing. The single memcpy in the loop relies on rows of exactly 3,000
    // bytes with no padding between them.
    const SDL_Surface* frame = TheScreen().window.RenderToSurface();
    std::vector<Uint8> copy(FRAME_BYTES);
    for (auto _ : state) {
        std::memcpy(copy.data(), frame->pixels, FRAME_BYTES);
        // Tells the compiler that memory may be observed here, so that repeating the same copy
        // still counts as work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FRAME_BYTES));
}
BENCHMARK(Frame_Memcpy)->Unit(benchmark::kMillisecond);

/// Both in one loop, so the ratio comes from the same run: a drawn frame / a copied frame.
void Frame_RenderOverMemcpy(benchmark::State& state) {
    Screen& s = TheScreen();
    std::vector<Uint8> copy(FRAME_BYTES);
    double render = 0, memcpyTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const SDL_Surface* frame = s.window.RenderToSurface();
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), frame->pixels, FRAME_BYTES);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        render += std::chrono::duration<double>(t1 - t0).count();
        memcpyTime += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of sums, so the iteration count cancels out: 40 ms of drawing against 2 ms of
    // copying gives 20.
    state.counters["render_over_memcpy"] = render / memcpyTime;
    state.counters["graphics"] = s.window.OffscreenRenderer()->LastFrame().graphics;
}
BENCHMARK(Frame_RenderOverMemcpy)->Unit(benchmark::kMillisecond);

/// A text whose string changes every time (a countdown): laid out and rendered again.
void Text_Changed(benchmark::State& state) {
    engine::Text* text = TheScreen().texts.front();
    int n = 0;
    for (auto _ : state) {
        // The counter grows with each pass, so the string always differs from the one of the pass
        // before.
        text->SetText("残り時間 " + std::to_string(++n) + " 秒");
        benchmark::DoNotOptimize(text->Rendered(1));
    }
}
BENCHMARK(Text_Changed)->Unit(benchmark::kMicrosecond);

/// The same text unchanged: the cache answers.
void Text_Cached(benchmark::State& state) {
    engine::Text* text = TheScreen().texts.front();
    // Set once outside the loop: only the first pass can have to render it, and that cost is
    // spread over the passes.
    text->SetText("残り時間 10 秒");
    for (auto _ : state)
        benchmark::DoNotOptimize(text->Rendered(1));
}
BENCHMARK(Text_Cached)->Unit(benchmark::kMicrosecond);

// Each pass times a change (t0 to t1), puts the steady string back untimed, then times a repeat
// (t2 to t3), so both sums come from the same text under the same load.
void Text_ChangedOverCached(benchmark::State& state) {
    engine::Text* text = TheScreen().texts.front();
    const std::string steady = "残り時間 10 秒";
    double changed = 0, cached = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        text->SetText("残り時間 " + std::to_string(++n) + " 秒");
        benchmark::DoNotOptimize(text->Rendered(1));
        auto t1 = std::chrono::steady_clock::now();
        text->SetText(steady);
        (void)text->Rendered(1);
        // Taken after the steady string has been rendered once; started earlier, the cached time
        // would include that rendering.
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(text->Rendered(1));
        auto t3 = std::chrono::steady_clock::now();
        changed += std::chrono::duration<double>(t1 - t0).count();
        cached += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["changed_over_cached"] = changed / cached;
}
BENCHMARK(Text_ChangedOverCached)->Unit(benchmark::kMicrosecond);

} // namespace
