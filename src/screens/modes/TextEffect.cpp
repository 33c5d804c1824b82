/*
 * Starts an endless fade on the node's text, or does nothing when the node has no Text.
 */
#include "screens/modes/TextEffect.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Text.h"

COMPONENT_CLASS(TextEffect, b) {}

void TextEffect::Start() {
    auto* text = GetNode()->GetComponent<engine::Text>();
    if (!text) return;
    // Restart jumps back to the starting opacity instead of fading in again.
    _blink = engine::FadeTo(text, 0, BLINK_SECONDS)
                 .SetEase(engine::Ease::InOutCubic)
                 .SetLoops(-1, engine::LoopType::Restart);
}
