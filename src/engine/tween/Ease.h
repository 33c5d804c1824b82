#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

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

/// Every ease under the name that layouts and screens write ("OutQuad", "Flash").
inline constexpr std::array<std::pair<std::string_view, Ease>, 23> EASE_NAMES{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce}, {"Flash", Ease::Flash},
    {"InFlash", Ease::InFlash},         {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},
}};

/// The name of an ease; "" for a value outside the enumeration.
[[nodiscard]] std::string_view EaseName(Ease ease);
/// The ease of that name (exact spelling), or nothing.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);

/// Layout fields of type Ease take the names above (ComponentRegistry's enumeration fields).
template <class E> struct EnumNames;
template <> struct EnumNames<Ease> {
    [[nodiscard]] static constexpr const auto& Get() { return EASE_NAMES; }
};

} // namespace engine
