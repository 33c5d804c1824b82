#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

/// The standard play screen: a section answered by tapping the spot of the illustration that the question
/// asks for. A tap is turned into illustration pixels and judged against the section's answer rectangle,
/// at once or (TapAnserButton) when the "AnswerButton" that the tap brings up is pressed.
///
/// Beyond the base's children: "StageImage" has its button bound to OnClickStageImage; "AnswerButton".
class PlayLayer : public PlayScreenBase {
public:
    enum class AnswerPattern { TapImage = 0, TapAnserButton = 1 };

    static constexpr float SHAKE_SECONDS = 0.5f;

    // Layout settings.
    AnswerPattern _answerPattern = AnswerPattern::TapImage;
    bool _isShake = false;

    // Bound by the layout.
    void OnClickStageImage();
    void OnClickAnswer();
    void CheckAnswerConfirmation();

    /// The last tap, in illustration pixels.
    [[nodiscard]] engine::Vec2 TouchPosition() const { return _touchPosition; }

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;

private:
    engine::WeakRef<engine::Node> _answerButton;
    engine::Vec2 _touchPosition;
};
