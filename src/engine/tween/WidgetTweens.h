#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

// Fades and colour tweens of widgets; each dies with the widget's node (nothing is made for a null widget).

/// Alpha of an image or a text.
Tween FadeTo(Graphic* graphic, float alpha, float duration);
/// Alpha of a canvas group.
Tween FadeTo(CanvasGroup* group, float alpha, float duration);
Tween ColorTo(Graphic* graphic, Color color, float duration);

} // namespace engine
