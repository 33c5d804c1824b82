// Small helpers for the rendering and widget tests: a live scene with one canvas, solid pictures and
// reading pixels of the offscreen frame at canvas points.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/platform/Window.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

namespace render_test {

/// The headless video driver, for test binaries started outside CTest.
inline const bool DUMMY_VIDEO = [] { return setenv("SDL_VIDEODRIVER", "dummy", 0) == 0; }();

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgba& c) {
        return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    }
};

/// Component-wise distance no greater than tolerance.
inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

/// The pixel of an offscreen frame (design size, RGBA32) under a canvas point.
inline Rgba PixelAt(const SDL_Surface* frame, engine::Vec2 canvas) {
    const int x = static_cast<int>(std::floor(canvas.x + engine::Canvas::DESIGN_WIDTH / 2));
    const int y = static_cast<int>(std::floor(engine::Canvas::DESIGN_HEIGHT / 2 - canvas.y));
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {-1, -1, -1, -1};
    const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// Bytes that differ between two frames of the same layout within `area` (their whole size when empty).
inline int DifferingBytes(const SDL_Surface& a, const SDL_Surface& b, SDL_Rect area = {}) {
    if (area.w == 0) area = {0, 0, a.w, a.h};
    int differing = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a.pixels) + y * a.pitch + area.x * 4;
        const auto* pb = static_cast<const Uint8*>(b.pixels) + y * b.pitch + area.x * 4;
        for (int i = 0; i < area.w * 4; ++i)
            differing += pa[i] != pb[i];
    }
    return differing;
}

/// A picture of one colour, or of a colour per quadrant-free function of the pixel.
template <class Fill> std::shared_ptr<const engine::Picture> MakePicture(int w, int h, Fill fill) {
    engine::Picture::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Rgba c = fill(x, y);
            row[x * 4 + 0] = static_cast<Uint8>(c.r);
            row[x * 4 + 1] = static_cast<Uint8>(c.g);
            row[x * 4 + 2] = static_cast<Uint8>(c.b);
            row[x * 4 + 3] = static_cast<Uint8>(c.a);
        }
    }
    return std::make_shared<const engine::Picture>(std::move(s));
}

/// A software renderer drawing into a surface of its own.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit SoftwareTarget(Uint32 format = SDL_PIXELFORMAT_RGBA32, int side = 64)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

/// A live tree: a world root with a "Canvas" child, and a headless window that draws it.
struct Scene {
    std::unique_ptr<engine::Node> root = std::make_unique<engine::Node>("");
    engine::Node* canvas = nullptr;
    engine::Window window{engine::WindowOptions{"test", true}};

    Scene() {
        root->MakeWorldRoot();
        canvas = root->CreateChild("Canvas");
        canvas->AddComponent<engine::Canvas>();
        window.SetScene(root.get());
    }

    /// A node with its pivot at `center` (canvas units, when the parent is the canvas) and that size.
    static engine::Node* AddNode(engine::Node* parent, const std::string& name, engine::Vec2 center,
                                 engine::Vec2 size) {
        engine::Node* n = parent->CreateChild(name);
        n->Rect().anchoredPosition = center;
        n->Rect().sizeDelta = size;
        return n;
    }

    static engine::Image* AddImage(engine::Node* parent, const std::string& name, engine::Vec2 center,
                                   engine::Vec2 size, engine::Color color) {
        auto* image = AddNode(parent, name, center, size)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    [[nodiscard]] const SDL_Surface* Frame() { return window.RenderToSurface(); }
};

} // namespace render_test
