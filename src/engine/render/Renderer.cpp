#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/assets/Assets.h"
#include "engine/render/DrawTree.h"
#include "engine/scene/Node.h"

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

// A scaled copy cut to the part of `dst` inside `bounds`, `src` cut to match (rounded outwards to whole
// pixels, so the cut copy may reach past the bounds by less than one source pixel): SDL's software renderer
// scales the whole of a copy that crosses its target's edges into a surface of its own before clipping it,
// which for a picture zoomed past the screen is several times the screen's pixels a frame. False when nothing
// of it is inside.
bool CropToBounds(SDL_Rect& src, SDL_Rect& dst, const SDL_Rect& bounds) {
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&dst, &bounds, &inside)) return false;
    if (SDL_RectEquals(&inside, &dst)) return true;
    const auto axis = [](int& s0, int& sLen, int& d0, int& dLen, int v0, int vLen) {
        const double k = static_cast<double>(sLen) / dLen;
        const int from = std::max(s0, static_cast<int>(std::floor(s0 + (v0 - d0) * k)));
        const int to = std::min(s0 + sLen, static_cast<int>(std::ceil(s0 + (v0 + vLen - d0) * k)));
        const int start = static_cast<int>(std::lround(d0 + (from - s0) / k));
        const int end = static_cast<int>(std::lround(d0 + (to - s0) / k));
        s0 = from;
        sLen = to - from;
        d0 = start;
        dLen = end - start;
    };
    axis(src.x, src.w, dst.x, dst.w, inside.x, inside.w);
    axis(src.y, src.h, dst.y, dst.h, inside.y, inside.h);
    return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

#ifdef __SSE2__
// Eight 16-bit lanes of byte values v times k (both at most 255), divided by 255 and rounded down: x / 255 is
// ((x + 1) * 257) >> 16 exactly for every such product.
__m128i MulDiv255(__m128i v, __m128i k) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, k), _mm_set1_epi16(1)), _mm_set1_epi16(257));
}
#endif

} // namespace

CanvasPlacement CanvasPlacement::Fit(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    CanvasPlacement p;
    p.scale = std::min(w / DesignCanvas::WIDTH, h / DesignCanvas::HEIGHT);
    if (p.scale <= 0) p.scale = 1;
    p.left = (w - DesignCanvas::WIDTH * p.scale) / 2;
    p.top = (h - DesignCanvas::HEIGHT * p.scale) / 2;
    return p;
}

Vec2 CanvasPlacement::ToPixels(Vec2 canvas) const {
    return {left + (canvas.x + DesignCanvas::WIDTH / 2) * scale, top + (DesignCanvas::HEIGHT / 2 - canvas.y) * scale};
}

Vec2 CanvasPlacement::ToCanvas(Vec2 pixels) const {
    return {(pixels.x - left) / scale - DesignCanvas::WIDTH / 2, DesignCanvas::HEIGHT / 2 - (pixels.y - top) / scale};
}

SDL_Rect CanvasPlacement::PixelRect() const {
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int x1 = static_cast<int>(std::lround(left + DesignCanvas::WIDTH * scale));
    const int y1 = static_cast<int>(std::lround(top + DesignCanvas::HEIGHT * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

Renderer::Renderer(SDL_Renderer* renderer, const DrawTree& tree, std::uint32_t textureFormat)
    : _renderer(renderer), _tree(tree), _textures(renderer, textureFormat),
      _format(textureFormat ? textureFormat : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888)) {}

Renderer::~Renderer() {
    if (_flat.texture) SDL_DestroyTexture(_flat.texture);
}

void Renderer::Render(Node* root, const CanvasPlacement& placement, Node* overlay) {
    _placement = placement;
    _stats = {};
    _commands.clear();
    _pictures.clear();
    _vertices.clear();
    _indices.clear();
    _hashes.clear();
    _signature = 1469598103934665603ULL;
    if (root) DrawSurface(*root);
    if (overlay) DrawSurface(*overlay);
}

void Renderer::DrawSurface(Node& root) {
    // A tree without a canvas is drawn as one, so that what the pointer can hit is what shows.
    std::vector<Node*> surfaces = _tree.Surfaces(root);
    if (surfaces.empty()) surfaces.push_back(&root);
    for (Node* node : surfaces) {
        _clip = _placement.PixelRect();
        DrawNode(*node, node->WorldMatrix(), 1.0f);
    }
}

void Renderer::DrawNode(const Node& node, const Affine& world, float alpha) {
    if (!node.ActiveSelf()) return;
    alpha = _tree.GroupAlpha(node, alpha);
    if (alpha <= 0) return; // nothing below can show

    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        auto* graphic = dynamic_cast<Drawable*>(component.get());
        if (!graphic) continue;
        // Outside the clip nothing is resolved: no picture decoded, no text laid out.
        if (OutsideClip(graphic->CullRect(), world)) {
            ++_stats.culled;
            continue;
        }
        ++_stats.graphics;
        graphic->Draw(*this, world, alpha);
    }
    if (node.ChildCount() == 0) return;

    const SDL_Rect saved = _clip;
    const bool clips = _tree.Clips(node);
    if (clips) {
        const SDL_Rect inner = Intersect(_clip, PixelBounds(node.LocalRect(), world));
        if (inner.w <= 0 || inner.h <= 0) return;
        _clip = inner;
    }
    for (const auto& child : node.Children())
        DrawNode(*child, world * child->LocalMatrix(), alpha);
    if (clips) _clip = saved;
}

SDL_Rect Renderer::PixelBounds(const Rect& r, const Affine& world) const {
    PixelBox box;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        box.Add(_placement.ToPixels(world.Apply(c)));
    }
    return box.Rounded();
}

bool Renderer::OutsideClip(const Rect& r, const Affine& world) const {
    PixelBox box;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        box.Add(_placement.ToPixels(world.Apply(c)));
    }
    return box.Misses(_clip);
}

void Renderer::Sign(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ULL;
    }
}

void Renderer::Push(Command c, const std::shared_ptr<const Picture>& picture) {
    std::uint64_t hash = 1469598103934665603ULL;
    if (picture) {
        _pictures.push_back(picture);
        c.picture = _pictures.size();
        const std::uint64_t id = picture->Id();
        Sign(hash, &id, sizeof id);
    }
    const std::uint8_t kind = static_cast<std::uint8_t>(c.kind);
    Sign(hash, &kind, 1);
    Sign(hash, &c.blend, 1);
    Sign(hash, &c.nearest, 1);
    Sign(hash, &c.color, sizeof c.color);
    Sign(hash, &c.clip, sizeof c.clip);
    Sign(hash, &c.dst, sizeof c.dst);
    Sign(hash, &c.src, sizeof c.src);
    SDL_Rect reach = c.dst;
    if (c.kind == Kind::Geometry) {
        Sign(hash, _vertices.data() + c.firstVertex, sizeof(SDL_Vertex) * static_cast<std::size_t>(c.vertexCount));
        Sign(hash, _indices.data() + c.firstIndex, sizeof(int) * static_cast<std::size_t>(c.indexCount));
        PixelBox box;
        for (int i = 0; i < c.vertexCount; ++i) {
            const SDL_FPoint& p = _vertices[static_cast<std::size_t>(c.firstVertex + i)].position;
            box.Add({p.x, p.y});
        }
        // Edge pixels the rasteriser touches lie at most one pixel outside the points.
        const int x0 = static_cast<int>(std::floor(box.minX)) - 1;
        const int y0 = static_cast<int>(std::floor(box.minY)) - 1;
        reach = {x0, y0, static_cast<int>(std::ceil(box.maxX)) + 1 - x0,
                 static_cast<int>(std::ceil(box.maxY)) + 1 - y0};
    }
    c.bounds = Intersect(reach, c.clip);
    Sign(_signature, &hash, sizeof hash);
    _hashes.push_back(hash);
    _commands.push_back(c);
}

void Renderer::DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& local, const Rect& uv,
                           const Affine& world, Color color) {
    if (color.a <= 0 || local.w == 0 || local.h == 0) return;
    const bool textured = picture && !picture->Empty();
    // Still being decoded: drawn from the frame its pixels arrive in (a new draw, so that frame is presented).
    if (textured && picture->Arriving()) return;
    // Local y points up while uv y points down: the top edge of the rect samples uv.y.
    const Vec2 corners[4] = {{local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h},
                             {local.x + local.w, local.y},
                             {local.x, local.y}};
    Vec2 p[4];
    PixelBox box;
    for (int i = 0; i < 4; ++i) {
        p[i] = _placement.ToPixels(world.Apply(corners[i]));
        box.Add(p[i]);
    }
    // Whatever lies wholly outside the clip (a long list's hidden rows) is not sent at all.
    if (box.Misses(_clip)) return;
    SDL_Color c = ToSdl(color);
    // Corners 0 and 1 share the top edge and 1 and 2 the right one when nothing rotates or mirrors the rect.
    const bool upright =
        std::fabs(p[0].y - p[1].y) < 0.01f && std::fabs(p[1].x - p[2].x) < 0.01f && p[1].x > p[0].x && p[2].y > p[1].y;
    const bool plainUv = uv.w > 0 && uv.h > 0;
    SDL_Color uniform{};
    if (textured && picture->Uniform(uniform)) {
        // A picture of one colour is a tinted fill.
        c = {static_cast<Uint8>(c.r * uniform.r / 255), static_cast<Uint8>(c.g * uniform.g / 255),
             static_cast<Uint8>(c.b * uniform.b / 255), static_cast<Uint8>(c.a * uniform.a / 255)};
        if (c.a == 0) return;
    }
    const bool fill = !textured || picture->Uniform(uniform);
    if (upright && (fill || plainUv)) {
        Command cmd;
        cmd.clip = _clip;
        cmd.dst = box.Rounded();
        if (cmd.dst.w <= 0 || cmd.dst.h <= 0) return;
        cmd.color = c;
        if (fill) {
            cmd.kind = Kind::Fill;
            cmd.blend = c.a < 255;
            Push(cmd, nullptr);
            return;
        }
        cmd.kind = Kind::Copy;
        const float pw = static_cast<float>(picture->Width());
        const float ph = static_cast<float>(picture->Height());
        const int sx = static_cast<int>(std::lround(uv.x * pw));
        const int sy = static_cast<int>(std::lround(uv.y * ph));
        cmd.src = {sx, sy, static_cast<int>(std::lround((uv.x + uv.w) * pw)) - sx,
                   static_cast<int>(std::lround((uv.y + uv.h) * ph)) - sy};
        if (cmd.src.w <= 0 || cmd.src.h <= 0) return;
        // Within half a pixel of the picture's own size it is copied one to one rather than scaled.
        if (std::fabs(box.maxX - box.minX - static_cast<float>(cmd.src.w)) < 0.51f) cmd.dst.w = cmd.src.w;
        if (std::fabs(box.maxY - box.minY - static_cast<float>(cmd.src.h)) < 0.51f) cmd.dst.h = cmd.src.h;
        cmd.blend = !(c.a == 255 && picture->Opaque());
        // A picture a tween is scaling is drawn to the nearest pixel; the draw that ends that is a new draw,
        // so that what stood still and was kept meanwhile is drawn again, smoothly.
        cmd.nearest = (cmd.src.w != cmd.dst.w || cmd.src.h != cmd.dst.h) && _textures.Resizing(picture->Id());
        Push(cmd, picture);
        return;
    }
    // Rotated or mirrored: two triangles.
    Command cmd;
    cmd.kind = Kind::Geometry;
    cmd.clip = _clip;
    cmd.color = c;
    cmd.firstVertex = static_cast<int>(_vertices.size());
    cmd.vertexCount = 4;
    cmd.firstIndex = static_cast<int>(_indices.size());
    cmd.indexCount = 6;
    const SDL_FPoint tex[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({{p[i].x, p[i].y}, c, fill ? SDL_FPoint{0, 0} : tex[i]});
    _indices.insert(_indices.end(), {0, 1, 2, 0, 2, 3});
    Push(cmd, fill ? nullptr : picture);
}

void Renderer::DrawQuads(std::span<const ColoredQuad> quads) {
    Command cmd;
    cmd.kind = Kind::Geometry;
    cmd.clip = _clip;
    cmd.firstVertex = static_cast<int>(_vertices.size());
    cmd.firstIndex = static_cast<int>(_indices.size());
    for (const ColoredQuad& q : quads) {
        if (q.color.a <= 0) continue;
        const SDL_Color c = ToSdl(q.color);
        const int base = static_cast<int>(_vertices.size()) - cmd.firstVertex;
        for (Vec2 corner : q.corners) {
            const Vec2 p = _placement.ToPixels(corner);
            _vertices.push_back({{p.x, p.y}, c, {0, 0}});
        }
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    cmd.vertexCount = static_cast<int>(_vertices.size()) - cmd.firstVertex;
    cmd.indexCount = static_cast<int>(_indices.size()) - cmd.firstIndex;
    if (cmd.vertexCount > 0) Push(cmd, nullptr);
}

void Renderer::SubmitGeometry(const Command& c, SDL_Texture* texture) {
    SDL_RenderGeometry(_renderer, texture, _vertices.data() + c.firstVertex, c.vertexCount,
                       _indices.data() + c.firstIndex, c.indexCount);
    ++_stats.geometryCalls;
}

std::vector<SDL_Rect> Renderer::DirtyRects(bool& full) const {
    full = false;
    if (!_submitted || std::memcmp(&_placement, &_submittedPlacement, sizeof _placement) != 0) {
        full = true;
        return {_placement.PixelRect()};
    }
    std::vector<SDL_Rect> dirty;
    const auto add = [&dirty](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) dirty.push_back(r);
    };
    // Draws kept in place at the start and the end of the list leave their pixels as they were; whatever lies
    // between them, in either frame, may have changed. A pixel none of those reach shows the same draws in
    // the same order as before.
    const std::size_t before = _drawn.size(), now = _commands.size();
    std::size_t head = 0;
    const auto same = [&](std::size_t old, std::size_t cur) {
        return _drawn[old].hash == _hashes[cur] && SDL_RectEquals(&_drawn[old].bounds, &_commands[cur].bounds);
    };
    while (head < before && head < now && same(head, head))
        ++head;
    std::size_t tail = 0;
    while (tail < before - head && tail < now - head && same(before - 1 - tail, now - 1 - tail))
        ++tail;
    if (before == now) {
        // Equal lengths: compare draw by draw, so that one changed draw among many marks only itself.
        for (std::size_t i = head; i < now - tail; ++i) {
            if (same(i, i)) continue;
            add(_drawn[i].bounds);
            add(_commands[i].bounds);
        }
    } else {
        for (std::size_t i = head; i < before - tail; ++i)
            add(_drawn[i].bounds);
        for (std::size_t i = head; i < now - tail; ++i)
            add(_commands[i].bounds);
    }
    // Merge until no two overlap: an area drawn twice would blend its translucent draws twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < dirty.size(); ++j) {
                if (!SDL_HasIntersection(&dirty[i], &dirty[j]) && dirty.size() <= 16) continue;
                SDL_UnionRect(&dirty[i], &dirty[j], &dirty[i]);
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    return dirty;
}

void Renderer::Submit() { Submit({}); }

void Renderer::Submit(std::span<const SDL_Rect> areas) {
    _textures.BeginFrame();
    for (const std::shared_ptr<const Picture>& picture : _pictures)
        _textures.Keep(picture->Id());
    _output = _placement.PixelRect();
    if (int w = 0, h = 0; SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) _output = {0, 0, w, h};
    const std::int64_t tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const bool whole = areas.data() == nullptr;
    const std::size_t flat = UseFlat(tick, whole);
    _appliedClip = {-1, -1, -1, -1};
    if (flat > 0) {
        if (!_flat.onTarget) CopyFlat(areas);
        _stats.flattened = static_cast<int>(flat);
    }
    _flat.onTarget = false;
    for (std::size_t i = flat; i < _commands.size(); ++i)
        SubmitCommand(_commands[i], areas, whole, tick);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Remember();
    _textures.Prune();
}

void Renderer::CopyFlat(std::span<const SDL_Rect> areas) {
    // The flattened draws come as one opaque copy, of only the areas when only those are drawn.
    const bool whole = areas.data() == nullptr;
    SDL_SetTextureBlendMode(_flat.texture, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(_renderer, &_flat.rect);
    _appliedClip = _flat.rect;
    const std::size_t passes = whole ? 1 : areas.size();
    for (std::size_t i = 0; i < passes; ++i) {
        SDL_Rect part = _flat.rect;
        if (!whole && !SDL_IntersectRect(&areas[i], &_flat.rect, &part)) continue;
        SDL_RenderCopy(_renderer, _flat.texture, &part, &part);
        ++_stats.copies;
    }
}

bool Renderer::Readable() const {
    if (!_target || SDL_MUSTLOCK(_target) || SDL_GetRenderTarget(_renderer) != nullptr) return false;
    const SDL_PixelFormat* f = _target->format;
    if (f->BytesPerPixel != 4 || (f->Rloss | f->Gloss | f->Bloss) != 0 || (f->Rshift | f->Gshift | f->Bshift) % 8 != 0)
        return false;
    if (f->format == _format) return f->Amask != 0 && f->Aloss == 0 && f->Ashift % 8 == 0;
    // A window's pixels have no alpha (its fourth byte is unused): the textures' colours must lie where its do.
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    return f->Amask == 0 && SDL_PixelFormatEnumToMasks(_format, &bpp, &r, &g, &b, &a) && bpp == 32 && r == f->Rmask &&
           g == f->Gmask && b == f->Bmask;
}

unsigned Renderer::AlphaShift() const {
    const SDL_PixelFormat* f = _target->format;
    // Without alpha, the byte the colours leave unused takes it (the four shifts add up to 48).
    return f->Amask != 0 ? f->Ashift : 48u - f->Rshift - f->Gshift - f->Bshift;
}

bool Renderer::BlendFill(const SDL_Rect& dst, const SDL_Rect& clip, SDL_Color color) {
    if (!Readable()) return false;
    const SDL_Rect area = Intersect(Intersect(dst, clip), {0, 0, _target->w, _target->h});
    if (area.w <= 0 || area.h <= 0) return true;
    SDL_RenderFlush(_renderer); // what was sent before lies under the fill
    // SDL's blend of a fill, value for value: the colour premultiplied by its alpha over what lies under it
    // times (255 - alpha) / 255, rounded down; by table, one per byte of the pixel.
    const auto mul = [](unsigned x, unsigned y) { return x * y / 255; };
    const unsigned a = color.a, inva = 255 - a;
    const SDL_PixelFormat* f = _target->format;
    const struct {
        Uint8 shift;
        unsigned add;
    } channels[4] = {{f->Rshift, mul(color.r, a)},
                     {f->Gshift, mul(color.g, a)},
                     {f->Bshift, mul(color.b, a)},
                     {static_cast<Uint8>(AlphaShift()), a}};
    std::vector<Uint32> table(4 * 256);
    for (const auto& ch : channels) {
        Uint32* t = table.data() + (ch.shift / 8) * 256;
        for (unsigned v = 0; v < 256; ++v)
            t[v] = (mul(inva, v) + ch.add) << ch.shift;
    }
    const Uint32* t0 = table.data();
    const Uint32* t1 = t0 + 256;
    const Uint32* t2 = t1 + 256;
    const Uint32* t3 = t2 + 256;
#ifdef __SSE2__
    // Sixteen bytes at a time: v * (255 - alpha) / 255, then each byte's share of the colour added (the sum
    // never passes 255).
    alignas(16) Uint8 addBytes[16];
    for (int i = 0; i < 16; ++i)
        addBytes[i] = static_cast<Uint8>(t0[(i % 4) * 256] >> ((i % 4) * 8));
    const __m128i add = _mm_load_si128(reinterpret_cast<const __m128i*>(addBytes));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * _target->pitch) +
                    area.x;
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= area.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i lo = MulDiv255(_mm_unpacklo_epi8(p, zero), keep);
            const __m128i hi = MulDiv255(_mm_unpackhi_epi8(p, zero), keep);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_add_epi8(_mm_packus_epi16(lo, hi), add));
        }
#endif
        for (; x < area.w; ++x) {
            const Uint32 p = row[x];
            row[x] = t0[p & 255] | t1[(p >> 8) & 255] | t2[(p >> 16) & 255] | t3[p >> 24];
        }
    }
    return true;
}

bool Renderer::NearestCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip,
                           SDL_Color mod, bool blend) {
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (!Readable() || SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || format != _format) return false;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    const SDL_Rect area = Intersect(Intersect(dst, clip), {0, 0, _target->w, _target->h});
    if (area.w <= 0 || area.h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    // A software texture is a surface in the process's memory: it can be read as well as written.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(_renderer); // what was sent before lies under the copy
    // Each target pixel takes the source pixel under its centre, mapped from the whole draw: a copy cut by the
    // clip lands exactly where the uncut one would.
    std::vector<int> columns(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i) {
        const std::int64_t x = area.x + i - dst.x;
        columns[static_cast<std::size_t>(i)] =
            src.x +
            static_cast<int>(std::min<std::int64_t>(src.w - 1, (2 * x + 1) * src.w / (2 * std::int64_t{dst.w})));
    }
    const SDL_PixelFormat* f = _target->format;
    const unsigned shifts[3] = {f->Rshift, f->Gshift, f->Bshift};
    const unsigned mods[3] = {mod.r, mod.g, mod.b};
    const unsigned ashift = AlphaShift();
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    // SDL's blend, value for value: colours and alpha modulated, the colour premultiplied by its alpha, over
    // what lies under it times (255 - alpha) / 255, rounded down.
    const auto blendPixel = [&](Uint32 s, Uint32 d) {
        unsigned sa = (s >> ashift) & 255;
        if (mod.a != 255) sa = sa * mod.a / 255;
        Uint32 out = 0;
        for (int k = 0; k < 3; ++k) {
            unsigned sc = (s >> shifts[k]) & 255;
            if (mods[k] != 255) sc = sc * mods[k] / 255;
            if (!blend) {
                out |= sc << shifts[k];
                continue;
            }
            if (sa < 255) sc = sc * sa / 255;
            out |= (sc + (255 - sa) * ((d >> shifts[k]) & 255) / 255) << shifts[k];
        }
        const unsigned da = (d >> ashift) & 255;
        return out | ((blend ? sa + (255 - sa) * da / 255 : sa) << ashift);
    };
    // An opaque source pixel under a colourless tint blends by table, one per byte of the pixel (a picture
    // fading in or out): the source times the tint's alpha plus what lies under it times the rest.
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    std::vector<Uint32> tables(blend && !tinted ? 8 * 256 : 0);
    if (!tables.empty()) {
        const unsigned a = mod.a, inva = 255 - a;
        for (unsigned shift : {shifts[0], shifts[1], shifts[2], ashift}) {
            Uint32* over = tables.data() + (shift / 8) * 256;
            Uint32* under = over + 4 * 256;
            for (unsigned v = 0; v < 256; ++v) {
                over[v] = (shift == ashift ? a : v * a / 255) << shift;
                under[v] = (inva * v / 255) << shift;
            }
        }
    }
    const Uint32* over = tables.data();
    const Uint32* under = tables.empty() ? nullptr : over + 4 * 256;
#ifdef __SSE2__
    // The same blend four pixels at a time, where all four are opaque: each byte is v * alpha / 255 plus what
    // lies under it times the rest.
    const bool fading = blend && !tinted && mod.a != 255;
    const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(mod.a));
    const __m128i rest16 = _mm_set1_epi16(static_cast<short>(255 - mod.a));
    const __m128i zero = _mm_setzero_si128();
    const auto fade4 = [&](__m128i source, __m128i under4) {
        const __m128i lo = _mm_add_epi16(MulDiv255(_mm_unpacklo_epi8(source, zero), alpha16),
                                         MulDiv255(_mm_unpacklo_epi8(under4, zero), rest16));
        const __m128i hi = _mm_add_epi16(MulDiv255(_mm_unpackhi_epi8(source, zero), alpha16),
                                         MulDiv255(_mm_unpackhi_epi8(under4, zero), rest16));
        return _mm_packus_epi16(lo, hi);
    };
    const Uint32 opaque = 255u << ashift;
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::int64_t ry = y - dst.y;
        const int sy = src.y + static_cast<int>(
                                   std::min<std::int64_t>(src.h - 1, (2 * ry + 1) * src.h / (2 * std::int64_t{dst.h})));
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(sy) * pitch);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * _target->pitch) +
                    area.x;
        if (plain && !blend) {
            for (int x = 0; x < area.w; ++x)
                row[x] = in[columns[static_cast<std::size_t>(x)]];
            continue;
        }
        int x = 0;
#ifdef __SSE2__
        for (; fading && x + 4 <= area.w; x += 4) {
            const std::size_t at = static_cast<std::size_t>(x);
            const Uint32 s0 = in[columns[at]], s1 = in[columns[at + 1]], s2 = in[columns[at + 2]],
                         s3 = in[columns[at + 3]];
            if ((s0 & s1 & s2 & s3 & opaque) != opaque) {
                for (int k = 0; k < 4; ++k) {
                    const Uint32 sk = in[columns[at + static_cast<std::size_t>(k)]];
                    if (((sk >> ashift) & 255) != 0) row[x + k] = blendPixel(sk, row[x + k]);
                }
                continue;
            }
            const __m128i source =
                _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1), static_cast<int>(s0));
            const __m128i under4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), fade4(source, under4));
        }
#endif
        for (; x < area.w; ++x) {
            const Uint32 s = in[columns[static_cast<std::size_t>(x)]];
            const unsigned sa = (s >> ashift) & 255;
            if (sa == 255 && plain) {
                row[x] = s;
            } else if (sa == 255 && blend && !tinted) {
                const Uint32 d = row[x];
                row[x] = (over[s & 255] + under[d & 255]) |
                         (over[256 + ((s >> 8) & 255)] + under[256 + ((d >> 8) & 255)]) |
                         (over[512 + ((s >> 16) & 255)] + under[512 + ((d >> 16) & 255)]) |
                         (over[768 + (s >> 24)] + under[768 + (d >> 24)]);
            } else if (sa == 0 && blend) {
                continue;
            } else {
                row[x] = blendPixel(s, row[x]);
            }
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

void Renderer::Release() {
    _textures.Clear();
    ForgetFrame();
}

void Renderer::ForgetFrame() {
    if (_flat.texture) SDL_DestroyTexture(_flat.texture);
    _flat = {};
    _submitted = false;
}

std::uint64_t Renderer::PrefixHash(std::size_t count) const {
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < count; ++i) {
        Sign(hash, &_hashes[i], sizeof _hashes[i]);
        Sign(hash, &_commands[i].bounds, sizeof _commands[i].bounds);
    }
    return hash;
}

bool Renderer::CoversCanvas() const {
    const SDL_Rect canvas = _placement.PixelRect();
    return !_commands.empty() && !_commands[0].blend && _commands[0].kind != Kind::Geometry &&
           SDL_RectEquals(&_commands[0].bounds, &canvas);
}

std::size_t Renderer::UseFlat(std::int64_t tick, bool whole) {
    const SDL_Rect canvas = _placement.PixelRect();
    const bool held = _flat.texture && _flat.count > 0 && _flat.count <= _commands.size() &&
                      SDL_RectEquals(&_flat.rect, &canvas) && PrefixHash(_flat.count) == _flat.hash;
    // Worth flattening: an opaque draw over the whole canvas first (nothing under it shows), then draws that
    // kept their place over the last three frames. Each frame counts the leading draws it shares with the one
    // before; the least of the last three counts is what stayed put over all of them, so a list that grows at
    // its end (a text being typed) settles behind its newest draws instead of never. A frame drawn whole draws
    // them all anyway, into the texture as well as into the target, so there one frame of standing still is
    // enough; a frame of changed areas only would pay for all of the canvas.
    std::size_t stable = 0;
    if (CoversCanvas() && _submitted) {
        while (stable < _drawn.size() && stable < _commands.size() && _drawn[stable].hash == _hashes[stable] &&
               SDL_RectEquals(&_drawn[stable].bounds, &_commands[stable].bounds))
            ++stable;
    }
    const std::size_t settled = whole ? stable : std::min({stable, _flat.stable[0], _flat.stable[1]});
    _flat.stable[1] = _flat.stable[0];
    _flat.stable[0] = stable;
    if (settled >= 2 && (!held || settled > _flat.count)) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return 0;
        int tw = 0, th = 0;
        if (_flat.texture && (SDL_QueryTexture(_flat.texture, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
            SDL_DestroyTexture(_flat.texture);
            _flat.texture = nullptr;
        }
        // A flattened texture that still holds only has the newly settled draws added over what it has.
        const std::size_t from = held && _flat.texture ? _flat.count : 0;
        if (!_flat.texture) _flat.texture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, w, h);
        _flat.count = 0;
        if (!_flat.texture) return 0; // no render targets here: everything is drawn every frame
        for (std::size_t i = 0; i < from; ++i) {
            const Command& c = _commands[i];
            if (c.picture) _pictures[c.picture - 1]->MarkUsed(tick);
        }
        if (whole && Readable()) {
            // The draws go to the target as in any frame (its own fast fills included) and what they leave
            // there is copied into the texture: the frame goes on from the draws after them.
            _appliedClip = {-1, -1, -1, -1};
            if (from > 0) CopyFlat({});
            for (std::size_t i = from; i < settled; ++i)
                SubmitCommand(_commands[i], {}, true, tick);
            SDL_RenderFlush(_renderer);
            const SDL_Rect part = Intersect(canvas, {0, 0, _target->w, _target->h});
            const auto* pixels = static_cast<const Uint8*>(_target->pixels) +
                                 static_cast<std::ptrdiff_t>(part.y) * _target->pitch + part.x * 4;
            _flat.count = 0;
            if (SDL_UpdateTexture(_flat.texture, &part, pixels, _target->pitch) != 0) return 0;
            _flat.count = settled;
            _flat.hash = PrefixHash(settled);
            _flat.rect = canvas;
            _flat.onTarget = true;
            return _flat.count;
        }
        SDL_Texture* target = SDL_GetRenderTarget(_renderer);
        if (SDL_SetRenderTarget(_renderer, _flat.texture) != 0) return 0;
        _appliedClip = {-1, -1, -1, -1};
        for (std::size_t i = from; i < settled; ++i)
            SubmitCommand(_commands[i], {}, true, tick);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderTarget(_renderer, target);
        _flat.count = settled;
        _flat.hash = PrefixHash(settled);
        _flat.rect = canvas;
        return _flat.count;
    }
    if (!held) return 0;
    // Its draws still count as on screen for the caches.
    for (std::size_t i = 0; i < _flat.count; ++i) {
        const Command& c = _commands[i];
        if (c.picture) _pictures[c.picture - 1]->MarkUsed(tick);
    }
    return _flat.count;
}

void Renderer::Remember() {
    _submittedSignature = _signature;
    _submitted = true;
    _submittedPlacement = _placement;
    _drawn.resize(_commands.size());
    for (std::size_t i = 0; i < _commands.size(); ++i)
        _drawn[i] = {_hashes[i], _commands[i].bounds};
}

void Renderer::SubmitCommand(const Command& c, std::span<const SDL_Rect> areas, bool whole, std::int64_t tick) {
    const std::shared_ptr<const Picture>* picture = c.picture ? &_pictures[c.picture - 1] : nullptr;
    // Pictures and textures of draws outside the areas still count as on screen.
    if (picture) (*picture)->MarkUsed(tick);
    SDL_Texture* texture = nullptr;
    SDL_Rect src = c.src;
    SDL_Rect dst = c.dst;
    bool nearest = false;
    if (c.kind == Kind::Copy) {
        const bool scales = src.w != c.dst.w || src.h != c.dst.h;
        if (scales) {
            texture = _textures.GetScaled(*picture, src.x, src.y, src.w, src.h, c.dst.w, c.dst.h);
            if (texture) src = {0, 0, c.dst.w, c.dst.h};
        }
        if (!texture) {
            src = c.src;
            texture = _textures.Get(*picture);
        }
        if (!texture) return; // the upload failed; it was logged
        if (scales && (src.w != dst.w || src.h != dst.h)) {
            // Scaled as drawn: while a tween changes its size each frame the nearest pixel will do.
            nearest = _textures.Resizing((*picture)->Id());
            SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            if (!CropToBounds(src, dst, _output)) return;
        }
    } else if (c.kind == Kind::Geometry && picture) {
        texture = _textures.Get(*picture);
        if (!texture) return;
    }
    const std::size_t passes = whole ? 1 : areas.size();
    for (std::size_t i = 0; i < passes; ++i) {
        SDL_Rect clip = c.clip;
        if (!whole) {
            if (!SDL_IntersectRect(&c.bounds, &areas[i], &clip)) continue;
            clip = Intersect(c.clip, areas[i]);
        }
        if (!SDL_RectEquals(&_appliedClip, &clip)) {
            SDL_RenderSetClipRect(_renderer, &clip);
            _appliedClip = clip;
        }
        switch (c.kind) {
        case Kind::Fill:
            if (c.blend && BlendFill(c.dst, clip, c.color)) {
                ++_stats.fills;
                break;
            }
            SDL_SetRenderDrawBlendMode(_renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(_renderer, &c.dst);
            ++_stats.fills;
            break;
        case Kind::Copy:
            if (nearest && NearestCopy(texture, c.src, c.dst, clip, c.color, c.blend)) {
                ++_stats.copies;
                break;
            }
            SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(texture, c.color.a);
            SDL_RenderCopy(_renderer, texture, &src, &dst);
            ++_stats.copies;
            break;
        case Kind::Geometry:
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            SubmitGeometry(c, texture);
            break;
        }
    }
}

} // namespace engine
