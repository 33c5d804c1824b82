#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Text;
} // namespace engine

namespace sdk {

/// Where a stand-in view sits on the overlay canvas (750 x 1334 design units).
enum class ViewPlace { Bottom, Center, FullScreen };

/// The drawn look of the stand-ins' ads: plain panels with a caption, made of the engine's widgets so that
/// tests and scripts reach them by path like any other node ("SdkOverlay/Rewarded/btn_close").
namespace views {

/// A panel of `size` at `place` (full screen ignores the size), drawn in `color`; it catches the pointer,
/// so nothing under it is tapped.
engine::Node* Panel(engine::Node& parent, const std::string& name, ViewPlace place, engine::Vec2 size,
                    engine::Color color);
/// A medium rectangle: a bordered panel with its caption, a smaller detail line under it (the unit) and a
/// small "AD" badge in its top left corner.
engine::Node* RectangleAd(engine::Node& parent, const std::string& name, ViewPlace place, engine::Vec2 size,
                          engine::Color fill, const std::string& caption, const std::string& detail);
/// A line of text stretched over `parent`, or over a band of it from `bottom` to `top` (0 to 1 of its height).
engine::Text* Caption(engine::Node& parent, const std::string& name, const std::string& text, int fontSize,
                      float bottom = 0, float top = 1);
/// A round "×" button named "btn_close" at the parent's top right.
engine::Node* CloseButton(engine::Node& parent, std::function<void()> onClick);
/// Runs onClick when the node (a panel) is tapped.
void OnTap(engine::Node& node, std::function<void()> onClick);

} // namespace views
} // namespace sdk
