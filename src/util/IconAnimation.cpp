/*
 * Runs an endless scale pulse that starts on enable and is killed on disable.
 */
#include "util/IconAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

COMPONENT_CLASS(IconAnimation, b) {
    b.Field("_addScale", &IconAnimation::_addScale)
        .Field("_motionTime", &IconAnimation::_motionTime)
        .Field("EaseType", &IconAnimation::EaseType)
        .Field("_loopType", &IconAnimation::_loopType);
}

void IconAnimation::Awake() { _originalScale = GetNode()->Rect().localScale; }

void IconAnimation::OnEnable() {
    _myAction.Kill();
    // Restarting from the stored scale stops growth from adding up: a node of scale 1 disabled at
    // 1.07 would otherwise pulse from 1.07 to 1.1.
    GetNode()->Rect().localScale = _originalScale;
    const engine::Vec3 to{_originalScale.x + _addScale, _originalScale.y + _addScale, _originalScale.z};
    _myAction = engine::ScaleTo(GetNode(), to, _motionTime).SetEase(EaseType).SetLoops(-1, _loopType);
}

void IconAnimation::OnDisable() { _myAction.Kill(); }
