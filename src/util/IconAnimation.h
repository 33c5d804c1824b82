#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

/// Pulses its node while shown: from the scale it had when created to that scale plus _addScale in x and
/// y over _motionTime, looping forever with _loopType.
class IconAnimation : public engine::Component {
public:
    // Layout fields.
    float _addScale = 0.1f;
    float _motionTime = 0.6f;
    engine::Ease EaseType = engine::Ease::InOutSine;
    engine::LoopType _loopType = engine::LoopType::Yoyo;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 _originalScale{1, 1, 1};
    engine::Tween _myAction;
};
