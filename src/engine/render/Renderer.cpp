#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectMask.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Axis-aligned bounds of points in target pixels.
struct PixelBox {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    void Add(Vec2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    [[nodiscard]] bool Misses(const SDL_Rect& r) const {
        const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        return maxX <= x0 || maxY <= y0 || minX >= x0 + static_cast<float>(r.w) || minY >= y0 + static_cast<float>(r.h);
    }
    [[nodiscard]] SDL_Rect Rounded() const {
        const int x0 = static_cast<int>(std::lround(minX));
        const int y0 = static_cast<int>(std::lround(minY));
        return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
    }
};

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

} // namespace

CanvasPlacement CanvasPlacement::Fit(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    CanvasPlacement p;
    p.scale = std::min(w / Canvas::DESIGN_WIDTH, h / Canvas::DESIGN_HEIGHT);
    if (p.scale <= 0) p.scale = 1;
    p.left = (w - Canvas::DESIGN_WIDTH * p.scale) / 2;
    p.top = (h - Canvas::DESIGN_HEIGHT * p.scale) / 2;
    return p;
}

Vec2 CanvasPlacement::ToPixels(Vec2 canvas) const {
    return {left + (canvas.x + Canvas::DESIGN_WIDTH / 2) * scale, top + (Canvas::DESIGN_HEIGHT / 2 - canvas.y) * scale};
}

Vec2 CanvasPlacement::ToCanvas(Vec2 pixels) const {
    return {(pixels.x - left) / scale - Canvas::DESIGN_WIDTH / 2, Canvas::DESIGN_HEIGHT / 2 - (pixels.y - top) / scale};
}

SDL_Rect CanvasPlacement::PixelRect() const {
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int x1 = static_cast<int>(std::lround(left + Canvas::DESIGN_WIDTH * scale));
    const int y1 = static_cast<int>(std::lround(top + Canvas::DESIGN_HEIGHT * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {}

void Renderer::Render(Node& root, const CanvasPlacement& placement) {
    _placement = placement;
    _stats = {};

    // A tree without a canvas is drawn as one, so that what the pointer can hit is what shows.
    std::vector<Node*> surfaces;
    for (Canvas* canvas : Canvas::InDrawOrder(root)) {
        canvas->DriveRect();
        surfaces.push_back(canvas->GetNode());
    }
    if (surfaces.empty()) surfaces.push_back(&root);
    for (Node* node : surfaces) {
        _clip = placement.PixelRect();
        _clipApplied = false;
        DrawNode(*node, node->WorldMatrix(), 1.0f);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _textures.Prune();
}

void Renderer::DrawNode(const Node& node, const Affine& world, float alpha) {
    if (!node.ActiveSelf()) return;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    if (alpha <= 0) return; // nothing below can show

    for (const auto& component : node.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->Enabled()) continue;
        ++_stats.graphics;
        graphic->Draw(*this, world, alpha);
    }
    if (node.ChildCount() == 0) return;

    const SDL_Rect saved = _clip;
    const bool clips = RectMask::Clips(node);
    if (clips) {
        const SDL_Rect inner = Intersect(_clip, PixelBounds(node, world));
        if (inner.w <= 0 || inner.h <= 0) return;
        _clip = inner;
        _clipApplied = false;
    }
    for (const auto& child : node.Children())
        DrawNode(*child, world * child->LocalMatrix(), alpha);
    if (clips) {
        _clip = saved;
        _clipApplied = false;
    }
}

SDL_Rect Renderer::PixelBounds(const Node& node, const Affine& world) const {
    const Rect r = node.LocalRect();
    PixelBox box;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        box.Add(_placement.ToPixels(world.Apply(c)));
    }
    return box.Rounded();
}

void Renderer::ApplyClip() {
    if (_clipApplied) return;
    SDL_RenderSetClipRect(_renderer, &_clip);
    _clipApplied = true;
}

void Renderer::DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& local, const Rect& uv,
                           const Affine& world, Color color) {
    if (color.a <= 0 || local.w == 0 || local.h == 0) return;
    SDL_Texture* texture = _textures.Get(picture);
    if (picture && !picture->Empty() && !texture) return; // the upload failed; it was logged
    const SDL_Color c = ToSdl(color);
    // Local y points up while uv y points down: the top edge of the rect samples uv.y.
    const Vec2 corners[4] = {{local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h},
                             {local.x + local.w, local.y},
                             {local.x, local.y}};
    const SDL_FPoint tex[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    PixelBox box;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _placement.ToPixels(world.Apply(corners[i]));
        _vertices.push_back({{p.x, p.y}, c, tex[i]});
        box.Add(p);
    }
    // Whatever lies wholly outside the clip (a long list's hidden rows) is not sent at all.
    if (box.Misses(_clip)) {
        _vertices.clear();
        return;
    }
    _indices.insert(_indices.end(), {0, 1, 2, 0, 2, 3});
    Submit(texture);
}

void Renderer::DrawQuads(std::span<const ColoredQuad> quads) {
    for (const ColoredQuad& q : quads) {
        if (q.color.a <= 0) continue;
        const SDL_Color c = ToSdl(q.color);
        const int base = static_cast<int>(_vertices.size());
        for (Vec2 corner : q.corners) {
            const Vec2 p = _placement.ToPixels(corner);
            _vertices.push_back({{p.x, p.y}, c, {0, 0}});
        }
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!_vertices.empty()) Submit(nullptr);
}

void Renderer::Submit(SDL_Texture* texture) {
    ApplyClip();
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_stats.geometryCalls;
    _vertices.clear();
    _indices.clear();
}

} // namespace engine
