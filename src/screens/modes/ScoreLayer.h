#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/LayerBase.h"

namespace engine {
class Image;
class ScrollView;
class Text;
} // namespace engine

/// Rates a finished quiz stage by its misses: icons lit one after another (five without a miss, one for seven
/// or more), and the stage's result line for the misses when the content gives one ("resultText"). In its text
/// form (_useScore) it scrolls its text to the top instead. "next" leads to the following stage's play screen,
/// or to the stage select after the last stage.
class ScoreLayer : public LayerBase {
public:
    static constexpr float PARTICLE_DELAY = 0.1f;
    static constexpr int ICON_COUNT = 5;

    // Layout fields.
    bool _useScore = false;
    bool _useParticle = false;
    float ParticleScale = 1;
    float _motionTime = 1;
    engine::Ease EaseType = engine::Ease::Linear;
    engine::LoopType _loopType = engine::LoopType::Restart;
    std::vector<engine::WeakRef<engine::Node>> _scoreIconList;
    engine::PictureRef _scoreIconOn;
    engine::PictureRef _scoreIconOff;

    /// The last icon (0 to 4) lit for a stage of `missCount` misses.
    [[nodiscard]] static int IconTarget(int missCount);

    void OnPointerClickBtnNext();
    void OnBackKey() override { OnPointerClickBtnNext(); }

    /// Icons lit now, for tests and the script dump.
    [[nodiscard]] int LitIcons() const;

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnDisable() override;

private:
    engine::WeakRef<engine::Text> _score;
    engine::WeakRef<engine::Text> _scoreText;
    engine::WeakRef<engine::Text> _resultText;
    engine::WeakRef<engine::ScrollView> _textScroll;
    engine::Tween _myAction;
    float _iconProgress = 0;
    /// "next" was taken on this showing.
    bool _left = false;

    void SetScore(int firstClears);
    void ScoreAnimation(int missCount);
    void SetIcons(int lastLit);
    void SetResultLine(int missCount);
};
