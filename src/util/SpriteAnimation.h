#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

/// Plays _answerCircleList as frames on the image of its own node each time the node is shown: a float
/// tween from 0 to the frame count n over _motionTime picks frame floor(value); the end value n shows no
/// frame of its own. Hidden, it goes back to frame 0.
class SpriteAnimation : public engine::Component {
public:
    // Layout fields.
    std::vector<engine::PictureRef> _answerCircleList;
    float _motionTime = 0.5f;
    engine::Ease EaseType = engine::Ease::Linear;
    /// Passes; -1 plays forever.
    int _motionCount = -1;
    engine::LoopType _loopType = engine::LoopType::Restart;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Index in _answerCircleList of the frame shown now.
    [[nodiscard]] int Frame() const { return _frame; }

private:
    engine::WeakRef<engine::Component> _answerCircleImage;
    engine::Tween _myAction;
    float _value = 0;
    int _frame = 0;

    void ShowFrame(int index);
};
