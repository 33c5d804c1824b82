/*
 * Turns taps on the illustration into verdicts. OnClickStageImage filters a tap, marks it with the
 * answer icon and stores it in _touchPosition; CheckAnswerConfirmation tests that point against
 * the current section, at once or on the answer button, and passes the result to Judge.
 * OnClickAnswer takes a shorter way and judges correct without a position. For fading sections,
 * SetSectionPicture lays the new picture transparent over the old one and FadeStageImage later
 * makes it visible.
 */
#include "screens/play/PlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "screens/common/PlayKit.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ScreenKit.h"
#include "sdk/HapticFeedback.h"

template <> struct engine::EnumNames<PlayLayer::AnswerPattern> {
    static std::vector<std::pair<std::string, PlayLayer::AnswerPattern>> Get() {
        return {{"TapImage", PlayLayer::AnswerPattern::TapImage},
                {"TapAnserButton", PlayLayer::AnswerPattern::TapAnserButton}};
    }
};

COMPONENT_CLASS(PlayLayer, b) {
    RegisterPlayScreenFields(b);
    b.Field("_answerPattern", &PlayLayer::_answerPattern)
        .Field("_isShake", &PlayLayer::_isShake)
        .Field("_isMojiire", &PlayLayer::_isMojiire)
        .Field("_isFadeStageImage", &PlayLayer::_isFadeStageImage)
        .Method("OnClickAnswer", &PlayLayer::OnClickAnswer)
        .Method("CheckAnswerConfirmation", &PlayLayer::CheckAnswerConfirmation);
}

using engine::Log;

void PlayLayer::OnPlayCreate() {
    // IsFadeStageImage() reports this copy, so changing _isFadeStageImage after creation affects
    // the picture code here but not that query.
    _copyIsFadeStageImage = _isFadeStageImage;
    // The tap is the click's own position: the pointer may have moved on by the time anything asks.
    engine::Node* image = StageImageNode();
    if (auto* button = image ? image->GetComponent<engine::Button>() : nullptr)
        button->ClickedAt().Add(*this, [this](engine::Vec2 at) { OnClickStageImage(at); });
    if (_isFadeStageImage) {
        if (engine::Node* before = GetNode()->FindDeep("BeforeStageImage"))
            _beforeStageImage = engine::WeakRef(before->GetComponent<engine::Image>());
    }
    if (_isMojiire) AttachWordPanel();
    // With TapImage the setup ends here and _answerButton stays empty, so later code that shows or
    // hides it does nothing.
    if (_answerPattern != AnswerPattern::TapAnserButton) return;
    SetPointerClick("AnswerButton", [this] { CheckAnswerConfirmation(); });
    if (engine::Node* button = GetNode()->Find("AnswerButton")) {
        _answerButton = button->Ref();
        button->SetActive(false);
    }
}

void PlayLayer::OnPlayShown() {
    // Hides a button left up by an earlier showing, so an old tap can't be confirmed before a new
    // one is made.
    if (engine::Node* button = _answerButton.Get()) button->SetActive(false);
    if (_isMojiire) CheckMojiire();
}

void PlayLayer::SetSectionPicture(engine::Image& image, const StageData& stage, int section) {
    // Section 0 has no predecessor, and the code below would read index -1 for it.
    if (!_isFadeStageImage || section == 0) {
        PlayScreenBase::SetSectionPicture(image, stage, section);
        return;
    }
    // Invisible until FadeStageImage runs. For section 2 the player meanwhile sees section 1's
    // picture in the image behind.
    image.SetColor({1, 1, 1, 0});
    if (engine::Image* before = _beforeStageImage.Get())
        before->picture = StagePicture(stage.Section[section - 1].Illust);
    image.picture = StagePicture(stage.Section[section].Illust);
}

void PlayLayer::OnIllustrationSized(engine::Vec2 size) {
    // Both pictures must have the same size, or the illustration would jump during the fade.
    if (engine::Image* before = _beforeStageImage.Get()) before->GetNode()->SetSize(size);
}

void PlayLayer::FadeStageImage() {
    const GameManager* game = GameManager::Find(*this);
    // Mirrors the test in SetSectionPicture: section 0 was not made transparent there, so it needs
    // no fade.
    if (!_isFadeStageImage || !game || game->Flow().Section() == 0) return;
    engine::FadeTo(StageImage(), 1, FADE_STAGE_IMAGE_SECONDS);
}

void PlayLayer::OnClickStageImage(engine::Vec2 canvasPoint) {
    ScreenKit::PlaySound(*this, "play_tap");
    const engine::Node* icon = _answerIcon.Get();
    const bool iconShown = icon && icon->ActiveSelf();
    // With TapImage a visible icon means an earlier tap still stands, so this one is dropped. With
    // TapAnserButton the player may tap again to move the icon before confirming.
    if (AnswerChecked() || (_answerPattern == AnswerPattern::TapImage && iconShown)) return;
    const GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    if (_isShake) engine::ShakePosition(StageImageNode(), SHAKE_SECONDS, 10, 10, 90, false, true);
    // Vibration and shake come before this check, so the picture reacts to a tap even while play
    // is not live, but nothing is placed or judged.
    if (!IsPlaying()) return;
    PlaceAnswerIcon(canvasPoint);
    // Must be stored before CheckAnswerConfirmation, which takes no argument and reads the point
    // from here.
    _touchPosition = IllustrationPixelAt(canvasPoint);
    if (_answerPattern == AnswerPattern::TapAnserButton) {
        if (engine::Node* button = _answerButton.Get()) button->SetActive(true);
    } else {
        CheckAnswerConfirmation();
    }
}

void PlayLayer::OnClickAnswer() {
    ScreenKit::PlaySound(*this, "btn_click");
    const engine::Node* icon = _answerIcon.Get();
    if (icon && icon->ActiveSelf()) return;
    const GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    if (!IsPlaying()) return;
    Judge(true);
}

void PlayLayer::CheckAnswerConfirmation() {
    // The answer button can be pressed more than once; after a verdict further presses are
    // dropped.
    if (AnswerChecked()) return;
    const GameManager* game = GameManager::Instance(*this);
    if (!game || !game->Flow().HasCurrent()) return;
    const bool correct = PlayKit::AnswerContains(game->Flow().Current(), _touchPosition);
    Log::Info("$$$ answer at (" + std::to_string(_touchPosition.x) + ", " + std::to_string(_touchPosition.y) +
              "): " + (correct ? "correct" : "wrong"));
    Judge(correct);
}
