#include "engine/widgets/PicturePrefetch.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"

namespace engine {
namespace {

bool InsideCanvas(const Node& node) {
    const Rect r = node.LocalRect();
    const Affine world = node.WorldMatrix();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        const Vec2 p = world.Apply(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    constexpr float HALF_W = Canvas::DESIGN_WIDTH / 2, HALF_H = Canvas::DESIGN_HEIGHT / 2;
    return maxX > -HALF_W && minX < HALF_W && maxY > -HALF_H && minY < HALF_H;
}

void Collect(const Node& node, std::vector<std::string>& out) {
    for (const auto& component : node.Components()) {
        const std::string* path = nullptr;
        if (const auto* image = dynamic_cast<const Image*>(component.get()); image && image->Enabled()) {
            path = &image->picture.path;
        } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get()); raw && raw->Enabled()) {
            path = &raw->texture.path;
        }
        if (path && !path->empty() && InsideCanvas(node) && std::find(out.begin(), out.end(), *path) == out.end()) {
            out.push_back(*path);
        }
    }
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) Collect(*child, out);
    }
}

} // namespace

std::vector<std::string> PicturePathsShownBy(const Node& root) {
    std::vector<std::string> out;
    Collect(root, out);
    return out;
}

} // namespace engine
