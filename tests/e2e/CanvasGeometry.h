#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

/// Where nodes lie on the canvas, for tests of what covers what.
namespace canvasgeometry {

/// A node's rectangle in canvas units (the screens are upright, so two corners give it).
inline engine::Rect CanvasRect(const engine::Node& node) {
    const engine::Rect local = node.LocalRect();
    const engine::Vec2 a = node.WorldMatrix().Apply({local.x, local.y});
    const engine::Vec2 b = node.WorldMatrix().Apply({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// `inner` lies within `outer`, give or take half a unit of rounding.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float SLACK = 0.5f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.x + inner.w <= outer.x + outer.w + SLACK &&
           inner.y + inner.h <= outer.y + outer.h + SLACK;
}

} // namespace canvasgeometry
