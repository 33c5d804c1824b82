#pragma once

#include <limits>

namespace engine {

/// Easing curves: each maps the progress t in [0, 1] to the eased progress, 0 at 0 and 1 at 1 (but an even
/// number of flashes ends at 0). Back and Elastic overshoot on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    // Overshoot: the amplitude parameter (default 1.70158).
    InBack,
    OutBack,
    InOutBack,
    // Amplitude (at least 1, default 1) and period (a fraction of the tween, default 0.3).
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flashes: the value goes 0 -> 1 -> 0 -> ... in `amplitude` equal strokes (a whole number, default 1,
    // where Flash is Linear); the In/Out/InOut forms ease each stroke as the quad curves do.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The ease a tween gets unless it is given another, as the common tween library does.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Curve parameters; a value left at NaN takes the ease's own default.
struct EaseParams {
    float amplitude = std::numeric_limits<float>::quiet_NaN();
    float period = std::numeric_limits<float>::quiet_NaN();
};

/// The eased progress at t (t is clamped to [0, 1]).
[[nodiscard]] float Evaluate(Ease ease, float t, EaseParams params = {});

} // namespace engine
