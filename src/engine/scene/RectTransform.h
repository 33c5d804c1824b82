#pragma once

#include "engine/base/Math.h"

namespace engine {

/// Layout rectangle of a node: anchors in the parent's rect plus offsets, as a UI layout engine has it.
/// The node's local origin sits at its pivot; y points up.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0}; // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};    // size beyond the span of the anchors
    float localZ = 0;
    Vec3 localScale{1, 1, 1};
    float localRotationZ = 0; // degrees, counter-clockwise

    bool operator==(const RectTransform&) const = default;
};

} // namespace engine
