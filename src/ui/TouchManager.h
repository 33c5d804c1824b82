#pragma once

#include "engine/base/Math.h"
#include "engine/input/Input.h"

/// A per-frame reading of the first touch, for screens that follow a finger themselves.
class TouchManager {
public:
    TouchManager() = default;

    /// Reads this frame's first touch; on the desktop the primary mouse button stands in for the finger.
    void update(const engine::Input& input);
    [[nodiscard]] TouchManager getTouch() const { return *this; }

    bool _touch_flag = false;
    engine::Vec2 _touch_position;
    engine::TouchPhase _touch_phase = engine::TouchPhase::Began;
};
