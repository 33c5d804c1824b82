/*
 * Builds an endless tween sequence at each OnEnable on the node Awake stored, and kills it in
 * OnDisable. One pass takes 3 + 5 × 0.2 = 4 s.
 */
#include "screens/modes/BeforeButtonAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

COMPONENT_CLASS(BeforeButtonAnimation, b) { b.Field("_loopType", &BeforeButtonAnimation::_loopType); }

void BeforeButtonAnimation::Awake() { _rect = GetNode()->Ref(); }

void BeforeButtonAnimation::OnEnable() {
    // Keeps two sequences from turning the same node.
    _seq.Kill();
    engine::Node* node = _rect.Get();
    if (!node) return;
    // A killed sequence leaves the node at whatever angle it had reached.
    node->Rect().localRotationZ = 0;
    // The last step returns to 0, so a restarted pass begins without a jump.
    _seq = Tweens()
               .Sequence()
               .AppendInterval(WAIT_SECONDS)
               .Append(engine::RotateTo(node, SWING_DEGREES, SWING_STEP_SECONDS))
               .Append(engine::RotateTo(node, -SWING_DEGREES, SWING_STEP_SECONDS))
               .Append(engine::RotateTo(node, SWING_DEGREES, SWING_STEP_SECONDS))
               .Append(engine::RotateTo(node, -SWING_DEGREES, SWING_STEP_SECONDS))
               .Append(engine::RotateTo(node, 0, SWING_STEP_SECONDS))
               .SetLoops(-1, _loopType)
               .SetTarget(*node);
}

// Tweens run on hidden nodes too: a hidden button stops here.
void BeforeButtonAnimation::OnDisable() { _seq.Kill(); }
