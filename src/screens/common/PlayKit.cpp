/*
 * Converts between the content's picture pixels, whose rows run down, and the widgets' canvas
 * space, where y runs up, and tests taps against a section's answer rectangle. A tap goes through
 * IllustrationPixel and then AnswerContains. Everything here is a free function that keeps no
 * state; what it needs comes in as arguments.
 */
#include "screens/common/PlayKit.h"

#include <algorithm>
#include <cmath>

#include "content/Section.h"
#include "core/GameProgress.h"
#include "engine/scene/Node.h"

namespace PlayKit {
namespace {

bool Within(float value, std::int32_t centre, std::int32_t size) {
    // Content numbers may sit at the ends of the int32 range: the ends are taken in 64 bits.
    const std::int64_t half = size / 2; // truncates toward zero
    // A size of 1 has a half of 0 and accepts just the centre value; a negative size puts low
    // above high, so nothing is inside.
    const auto low = static_cast<double>(std::int64_t{centre} - half);
    const auto high = static_cast<double>(std::int64_t{centre} + half);
    return !std::isnan(value) && low <= value && value <= high;
}

} // namespace

bool AnswerContains(const Section& section, engine::Vec2 pixel) {
    return Within(pixel.x, section.AnswerX, section.AnswerW) && Within(pixel.y, section.AnswerY, section.AnswerH);
}

engine::Vec2 TitleFocus(const Section& section, engine::Vec2 pictureSize, float zoom) {
    // At a zoom of 1 or less no corner can hide anything, and an empty picture would divide by
    // zero, so the pivot stays at the centre.
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || zoom <= 1) return {0.5f, 0.5f};
    // Zoomed about a pivot at fraction p, the view shows [p (1 - 1/zoom), p (1 - 1/zoom) + 1/zoom] of each axis.
    const auto overlap = [zoom](float p, float low, float high) {
        const float from = p * (1 - 1 / zoom);
        const float to = from + 1 / zoom;
        return std::max(0.0f, std::min(high, to) - std::max(low, from));
    };
    const float x0 = static_cast<float>(section.AnswerX - section.AnswerW / 2) / pictureSize.x;
    const float x1 = static_cast<float>(section.AnswerX + section.AnswerW / 2) / pictureSize.x;
    // Picture rows run down, pivots up.
    const float y0 = 1 - static_cast<float>(section.AnswerY + section.AnswerH / 2) / pictureSize.y;
    const float y1 = 1 - static_cast<float>(section.AnswerY - section.AnswerH / 2) / pictureSize.y;
    engine::Vec2 best{0.5f, 0.5f};
    // The centre is the starting candidate and a corner must show strictly less to replace it, so
    // a clue already out of the centre view keeps the centre. For a 1000 by 1000 picture, zoom 2
    // and a 200 by 200 answer at (400, 400), the centre shows 0.04 of the picture, the top left
    // corner the same and the bottom left 0, so {0, 0} is returned.
    float shown = overlap(0.5f, x0, x1) * overlap(0.5f, y0, y1);
    for (const float px : {0.0f, 1.0f}) {
        for (const float py : {1.0f, 0.0f}) {
            const float area = overlap(px, x0, x1) * overlap(py, y0, y1);
            if (area < shown) {
                shown = area;
                best = {px, py};
            }
        }
    }
    return best;
}

AnswerFrame DebugAnswerFrame(const Section& section, float magnification, int illustHeight) {
    const auto units = [m = static_cast<double>(magnification)](std::int64_t value) {
        const double scaled = std::trunc(m * static_cast<double>(value));
        // std::clamp would let a NaN through, such as an infinite magnification times 0, so it
        // becomes 0 first. At magnification 1.5 a value of 41 gives 61.
        return static_cast<float>(std::isnan(scaled) ? 0.0 : std::clamp(scaled, -2147483648.0, 2147483647.0));
    };
    return {{units(section.AnswerW), units(section.AnswerH)},
            {units(section.AnswerX), units(std::int64_t{illustHeight} - section.AnswerY)}};
}

engine::Vec2 CanvasToLocal(const engine::Node& parent, engine::Vec2 canvasPoint) {
    return parent.WorldMatrix().Inverse().Apply(canvasPoint);
}

engine::Vec2 IllustrationPixel(const engine::Node& illustration, engine::Vec2 pictureSize, engine::Vec2 canvasPoint) {
    const engine::Node* parent = illustration.Parent();
    const engine::Vec2 local = parent ? CanvasToLocal(*parent, canvasPoint) : canvasPoint;
    const engine::Vec2 size = illustration.Size();
    const engine::Vec2 anchored = illustration.Rect().anchoredPosition;
    const float magnification = pictureSize.x > 0 ? size.x / pictureSize.x : 1;
    const engine::Vec2 pivot = illustration.Rect().pivot;
    // Adding the pivot's share of the size measures the point from the widget's lower left corner.
    // A 300 by 400 widget over a 600 by 800 picture has magnification 0.5; with a centred pivot at
    // position 0, the local point (0, 100) gives q = (300, 600), which is pixel (300, 200).
    const engine::Vec2 q{(local.x + size.x * pivot.x - anchored.x) / magnification,
                         (local.y + size.y * pivot.y - anchored.y) / magnification};
    return {q.x, pictureSize.y - q.y};
}

std::string StageNumbers(const GameProgress& game) {
    // Widened to 64 bits before adding 1, so the largest index cannot overflow.
    return std::to_string(std::int64_t{game.Flow().Stage()} + 1) + "_" +
           std::to_string(std::int64_t{game.Flow().Section()} + 1);
}

std::string StageEventName(const std::string& prefix, const GameProgress& game) { return prefix + StageNumbers(game); }

} // namespace PlayKit
