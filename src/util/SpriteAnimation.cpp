/*
 * Plays a list of pictures by tweening a number from 0 to the picture count and showing the
 * picture at its whole part. Awake has to store the image first, as ShowFrame draws through that
 * reference. Disabling goes back to the first picture.
 */
#include "util/SpriteAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(SpriteAnimation, b) {
    b.Field("_answerCircleList", &SpriteAnimation::_answerCircleList)
        .Field("_motionTime", &SpriteAnimation::_motionTime)
        .Field("EaseType", &SpriteAnimation::EaseType)
        .Field("_motionCount", &SpriteAnimation::_motionCount)
        .Field("_loopType", &SpriteAnimation::_loopType);
}

void SpriteAnimation::Awake() {
    if (auto* image = GetNode()->GetComponent<engine::Image>())
        _answerCircleImage = image->Ref();
    else
        engine::Log::Warning("SpriteAnimation: no image on " + GetNode()->Path());
}

void SpriteAnimation::ShowFrame(int index) {
    // The tween ends on the count itself: with 4 pictures the value reaches 4, which is refused
    // here, so picture 3 stays.
    if (index < 0 || index >= static_cast<int>(_answerCircleList.size())) return;
    _frame = index;
    if (auto* image = static_cast<engine::Image*>(_answerCircleImage.Get())) image->picture = _answerCircleList[index];
}

void SpriteAnimation::OnEnable() {
    ShowFrame(0);
    _myAction.Kill();
    const auto frames = static_cast<float>(_answerCircleList.size());
    // With no pictures there is nothing to step through, so no tween is started.
    if (frames == 0) return;
    _value = 0;
    _myAction = engine::To(
                    GetNode()->Ref(), [this] { return _value; },
                    [this](float v) {
                        _value = v;
                        // Cutting off the fraction gives each picture an equal share of the range:
                        // 2.0 up to just below 3.0 shows picture 2.
                        ShowFrame(static_cast<int>(std::trunc(v)));
                    },
                    frames, _motionTime)
                    .SetEase(EaseType)
                    .SetLoops(_motionCount, _loopType);
}

void SpriteAnimation::OnDisable() {
    ShowFrame(0);
    _myAction.Kill();
}
