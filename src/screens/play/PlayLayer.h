#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

/// The standard play screen: a section answered by tapping the spot of the illustration that the question
/// asks for. A tap is turned into illustration pixels and judged against the section's answer rectangle,
/// at once or (TapAnserButton) when the "AnswerButton" that the tap brings up is pressed. With _isMojiire a
/// section with a word answer is answered on the word panel instead; with _isFadeStageImage each section after
/// the first fades in over the previous one's picture ("BeforeStageImage") once its question is closed.
///
/// Beyond the base's children: "StageImage" has a Button whose clicks are the taps; "AnswerButton";
/// "BeforeStageImage".
class PlayLayer : public PlayScreenBase {
public:
    enum class AnswerPattern { TapImage = 0, TapAnserButton = 1 };

    static constexpr float SHAKE_SECONDS = 0.5f;
    static constexpr float FADE_STAGE_IMAGE_SECONDS = 2.5f;

    // Layout settings.
    AnswerPattern _answerPattern = AnswerPattern::TapImage;
    bool _isShake = false;
    bool _isMojiire = false;
    bool _isFadeStageImage = false;

    /// A tap on the illustration at a canvas point.
    void OnClickStageImage(engine::Vec2 canvasPoint);
    // Bound by the layout.
    void OnClickAnswer();
    void CheckAnswerConfirmation();

    /// The last tap, in illustration pixels.
    [[nodiscard]] engine::Vec2 TouchPosition() const { return _touchPosition; }
    [[nodiscard]] bool IsMojire() const { return _isMojiire; }

    // --- IPlayScreen ---
    [[nodiscard]] bool IsFadeStageImage() const override { return _copyIsFadeStageImage; }
    void FadeStageImage() override;

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;
    void SetSectionPicture(engine::Image& image, const StageData& stage, int section) override;
    void OnIllustrationSized(engine::Vec2 size) override;

private:
    engine::WeakRef<engine::Node> _answerButton;
    engine::WeakRef<engine::Image> _beforeStageImage;
    engine::Vec2 _touchPosition;
    bool _copyIsFadeStageImage = false;
};
