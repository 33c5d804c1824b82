#pragma once

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

/// Wiggles its node while shown, to draw the eye to the button that shows the before picture again: still
/// for WAIT_SECONDS, then a swing to ±SWING_DEGREES and back in five SWING_STEP_SECONDS steps, looping
/// with _loopType; every showing starts upright.
class BeforeButtonAnimation : public engine::Component {
public:
    static constexpr float WAIT_SECONDS = 3;
    static constexpr float SWING_DEGREES = 6;
    static constexpr float SWING_STEP_SECONDS = 0.2f;

    // Layout field.
    engine::LoopType _loopType = engine::LoopType::Restart;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::WeakRef<engine::Node> _rect;
    engine::Sequence _seq;
};
