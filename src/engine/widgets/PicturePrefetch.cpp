/*
 * Walks a subtree depth first and gathers the pictures its enabled images would show, one entry
 * per path. Each node's rect is taken to canvas space to drop what lies outside the design canvas
 * and, given a placement, to work out the pixel size a picture will be drawn at. Both public
 * functions share the walk; the one that returns only paths runs it without a placement. World
 * matrices are read as they stand, so the subtree needs its final layout first.
 */
#include "engine/widgets/PicturePrefetch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"

namespace engine {
namespace {

// Starts inverted, with min above max, so that the first corner folded in sets all four edges.
struct Box {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool upright = false; // its corners keep the rect's orientation: no rotation or mirror
};

// The node's rect in canvas units.
Box CanvasBox(const Node& node) {
    const Rect r = node.LocalRect();
    const Affine world = node.WorldMatrix();
    Box box;
    const Vec2 corners[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = world.Apply(corners[i]);
        box.minX = std::min(box.minX, p[i].x);
        box.minY = std::min(box.minY, p[i].y);
        box.maxX = std::max(box.maxX, p[i].x);
        box.maxY = std::max(box.maxY, p[i].y);
    }
    // Canvas y points up: the top edge (corners 0 and 1) is level and the right edge (1 and 2) plumb.
    box.upright =
        std::fabs(p[0].y - p[1].y) < 0.01f && std::fabs(p[1].x - p[2].x) < 0.01f && p[1].x > p[0].x && p[2].y < p[1].y;
    return box;
}

bool InsideCanvas(const Box& b) {
    // The canvas origin is its centre. A box that only touches an edge counts as outside.
    constexpr float HALF_W = Canvas::DESIGN_WIDTH / 2, HALF_H = Canvas::DESIGN_HEIGHT / 2;
    return b.maxX > -HALF_W && b.minX < HALF_W && b.maxY > -HALF_H && b.minY < HALF_H;
}

// Where the renderer draws the box: its edges in target pixels, each rounded to the nearest.
void PlaceOn(const Box& b, const Assets::Placement& placement, Assets::Wanted& wanted) {
    const CanvasPlacement target{placement.scale, placement.left, placement.top};
    const Vec2 topLeft = target.ToPixels({b.minX, b.maxY}), bottomRight = target.ToPixels({b.maxX, b.minY});
    const float x0 = topLeft.x, x1 = bottomRight.x, y0 = topLeft.y, y1 = bottomRight.y;
    wanted.boxW = x1 - x0;
    wanted.boxH = y1 - y0;
    // The edges are rounded, not the width: edges at 10.4 and 20.6 give 21 - 10 = 11 pixels,
    // though boxW is 10.2.
    wanted.w = static_cast<int>(std::lround(x1) - std::lround(x0));
    wanted.h = static_cast<int>(std::lround(y1) - std::lround(y0));
}

void Collect(const Node& node, const Assets::Placement* placement, std::vector<Assets::Wanted>& out) {
    // Computed at the first component that has a picture and shared by the node's other ones, so
    // nodes without pictures cost no matrix work.
    std::optional<Box> box;
    for (const auto& component : node.Components()) {
        const std::string* path = nullptr;
        bool whole = false; // the whole picture over the node's rect
        if (const auto* image = dynamic_cast<const Image*>(component.get()); image && image->Enabled()) {
            path = &image->picture.path;
            whole = image->type == Image::Type::Simple && !image->preserveAspect;
        } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get()); raw && raw->Enabled()) {
            path = &raw->texture.path;
            whole = raw->uvPosition.x == 0 && raw->uvPosition.y == 0 && raw->uvSize.x == 1 && raw->uvSize.y == 1;
        }
        if (!path || path->empty()) continue;
        if (!box) box = CanvasBox(node);
        if (!InsideCanvas(*box)) continue;
        // Keeps paths unique in the order first met; the search is linear over what has been
        // gathered so far.
        auto same = std::find_if(out.begin(), out.end(), [&](const Assets::Wanted& w) { return w.path == *path; });
        if (same != out.end()) {
            same->w = same->h = 0; // drawn twice: at which size is not known
            continue;
        }
        Assets::Wanted wanted{*path};
        // A cropped, sliced, rotated or mirrored picture gets no size here and is listed by path
        // alone.
        if (placement && whole && box->upright) PlaceOn(*box, *placement, wanted);
        out.push_back(std::move(wanted));
    }
    for (const auto& child : node.Children()) {
        // Only children are tested for being active. The root is taken as shown, since callers ask
        // before showing it.
        if (child->ActiveSelf()) Collect(*child, placement, out);
    }
}

} // namespace

std::vector<std::string> PicturePathsShownBy(const Node& root) {
    std::vector<Assets::Wanted> pictures;
    Collect(root, nullptr, pictures);
    std::vector<std::string> out;
    out.reserve(pictures.size());
    for (Assets::Wanted& picture : pictures)
        out.push_back(std::move(picture.path));
    return out;
}

std::vector<Assets::Wanted> PicturesShownBy(const Node& root, const Assets::Placement& placement) {
    std::vector<Assets::Wanted> out;
    // A scale of zero or less passes no placement, which leaves the entries without a pixel size.
    Collect(root, placement.scale > 0 ? &placement : nullptr, out);
    return out;
}

} // namespace engine
