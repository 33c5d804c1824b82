#pragma once

#include <string>

#include "engine/base/Math.h"

struct Section;
class GameProgress;
namespace engine {
class Node;
}

/// What the tap-the-spot play screens and their twins share: the answer rectangle test, the tap conversion
/// into illustration pixels and the names of the per-section events.
namespace PlayKit {

/// True when (x, y), in illustration pixels (origin top left, y down), lies in the section's answer
/// rectangle: AnswerX - AnswerW / 2 <= x <= AnswerX + AnswerW / 2 with the half width truncated to an
/// integer (a width of 41 reaches 20 either side), both ends inclusive, and the same for y. A coordinate
/// that is not a number is outside.
[[nodiscard]] bool AnswerContains(const Section& section, engine::Vec2 pixel);

/// Where the debug build draws the answer rectangle over an illustration `illustHeight` pixels high shown at
/// `magnification`: its size and its anchored position (y up), each in whole units toward zero and held inside
/// the int32 range, whatever the content's numbers.
struct AnswerFrame {
    engine::Vec2 size;
    engine::Vec2 position;
};
[[nodiscard]] AnswerFrame DebugAnswerFrame(const Section& section, float magnification, int illustHeight);

/// The illustration pixel (origin top left, y down) under a canvas point, for an illustration widget that
/// shows a picture of `pictureSize` pixels: the point in the widget's parent space, moved by the pivot's offset
/// into the widget less its anchored position, divided by the widget's width over the picture's width, and
/// turned upside down. Exact for an unscaled widget anchored at the centre of its parent and sized to the
/// picture's aspect (the play screens' illustrations are).
[[nodiscard]] engine::Vec2 IllustrationPixel(const engine::Node& illustration, engine::Vec2 pictureSize,
                                             engine::Vec2 canvasPoint);
/// The pivot (fractions of the picture, y up) about which the stage title zooms the illustration by `zoom`:
/// the corner whose zoomed view shows the least of the answer rectangle, so the title card never shows the
/// clue before the question has been read.
[[nodiscard]] engine::Vec2 TitleFocus(const Section& section, engine::Vec2 pictureSize, float zoom);

/// A canvas point in the local space of `parent` (where a child anchored at its centre is positioned).
[[nodiscard]] engine::Vec2 CanvasToLocal(const engine::Node& parent, engine::Vec2 canvasPoint);

/// prefix + (the selected stage, counted from 1) + "_" + (the current section, counted from 1):
/// "Play_1_1", "Clear_1_2"; both from the flow.
[[nodiscard]] std::string StageEventName(const std::string& prefix, const GameProgress& game);
/// The selected stage and section, both counted from 1: "1_2".
[[nodiscard]] std::string StageNumbers(const GameProgress& game);

} // namespace PlayKit
