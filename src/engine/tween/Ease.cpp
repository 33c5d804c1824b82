/*
 * Turns a tween's linear progress into eased progress with one formula per curve, and translates
 * eases to and from their names. Evaluate clamps the progress, works out the simple curves in
 * place and hands the rest to helpers. The in and in-out forms of bounce and elastic are mirrored
 * or squeezed copies of the out form, so a change to OutBounce or ElasticWave reaches all three.
 * Nothing here keeps state: a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DEFAULT_OVERSHOOT = 1.70158f;
constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;

// NaN means "not given", and NaN never compares equal to itself, hence isnan. A 0 counts as given:
// Back with amplitude 0 has no overshoot and becomes t * t * t.
float Or(float value, float fallback) { return std::isnan(value) ? fallback : value; }

float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }

// One elastic oscillation term; u runs over [0, 1] towards the end that oscillates.
float ElasticWave(float u, float amplitude, float period) {
    // An amplitude below 1 would put 1 / a outside the domain of asin and make the result NaN.
    const float a = std::max(amplitude, 1.0f);
    // The shift makes the wave exactly -1 at u = 0, so that adding 1 starts the out curve at 0.
    // With a = 1 and period 0.3 it is a quarter period, 0.075.
    const float shift = period / (2 * PI) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * (2 * PI) / period);
}

float FlashCurve(Ease ease, float t, float strokes) {
    const int n = std::max(1, static_cast<int>(std::lround(strokes)));
    const float x = t * static_cast<float>(n);
    // At t = 1, x equals n; the cap keeps that point at the end of the last stroke instead of
    // opening another.
    const int stroke = std::min(n - 1, static_cast<int>(x));
    float u = x - static_cast<float>(stroke);
    switch (ease) {
    case Ease::InFlash:
        u = u * u;
        break;
    case Ease::OutFlash:
        u = 1 - (1 - u) * (1 - u);
        break;
    case Ease::InOutFlash:
        u = InOutQuad(u);
        break;
    default:
        break;
    }
    // Even strokes rise and odd ones fall. With two strokes, t = 0.9 gives x = 1.8, stroke 1, u =
    // 0.8 and, for Flash, a result of 0.2.
    return stroke % 2 == 0 ? u : 1 - u;
}

} // namespace

float Evaluate(Ease ease, float t, EaseParams params) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return (1 - std::cos(PI * t)) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return InOutQuad(t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        const float u = 2 - 2 * t;
        return 1 - u * u * u / 2;
    }
    case Ease::InBack: {
        const float s = Or(params.amplitude, DEFAULT_OVERSHOOT);
        // The bracket is negative for small t, which pulls the value below 0 first: at t = 0.5
        // with the default overshoot it is about -0.09.
        return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
        const float s = Or(params.amplitude, DEFAULT_OVERSHOOT);
        const float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::InOutBack: {
        const float s = Or(params.amplitude, DEFAULT_OVERSHOOT) * 1.525f;
        const float u = 2 * t;
        if (u < 1) return u * u * ((s + 1) * u - s) / 2;
        const float v = u - 2;
        return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
        // The decaying wave has not quite reached 0 at u = 1, so the ends are returned exactly
        // instead of being computed.
        if (t <= 0 || t >= 1) return t;
        const float a = Or(params.amplitude, 1);
        // The floor keeps ElasticWave from dividing by a zero or negative period.
        const float p = std::max(Or(params.period, DEFAULT_ELASTIC_PERIOD), 1e-3f);
        if (ease == Ease::OutElastic) return ElasticWave(t, a, p) + 1;
        if (ease == Ease::InElastic) return -ElasticWave(1 - t, a, p); // the out curve turned round
        // In-out: the in curve on the first half, the out curve on the second, each squeezed into half the time.
        if (t < 0.5f) return -ElasticWave(1 - 2 * t, a, p) / 2;
        return ElasticWave(2 * t - 1, a, p) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return FlashCurve(ease, t, Or(params.amplitude, 1));
    }
    // Reached only by a value outside the enumeration, which plays as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [name, value] : EASE_NAMES) {
        if (value == ease) return name;
    }
    return {};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [known, value] : EASE_NAMES) {
        if (known == name) return value;
    }
    return std::nullopt;
}

} // namespace engine
