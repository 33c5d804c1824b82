#include "screens/play/PlayLayer.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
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
        .Method("OnClickStageImage", &PlayLayer::OnClickStageImage)
        .Method("OnClickAnswer", &PlayLayer::OnClickAnswer)
        .Method("CheckAnswerConfirmation", &PlayLayer::CheckAnswerConfirmation);
}

using engine::Log;

void PlayLayer::OnPlayCreate() {
    if (_answerPattern != AnswerPattern::TapAnserButton) return;
    SetPointerClick("AnswerButton", [this] { CheckAnswerConfirmation(); });
    if (engine::Node* button = GetNode()->Find("AnswerButton")) {
        _answerButton = button->Ref();
        button->SetActive(false);
    }
}

void PlayLayer::OnPlayShown() {
    if (engine::Node* button = _answerButton.Get()) button->SetActive(false);
}

void PlayLayer::OnClickStageImage() {
    ScreenKit::PlaySound(*this, "play_tap");
    const engine::Node* icon = _answerIcon.Get();
    const bool iconShown = icon && icon->ActiveSelf();
    if (AnswerChecked() || (_answerPattern == AnswerPattern::TapImage && iconShown)) return;
    const GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    if (_isShake) engine::ShakePosition(StageImageNode(), SHAKE_SECONDS, 10, 10, 90, false, true);
    if (!IsPlaying()) return;
    PlaceAnswerIcon();
    _touchPosition = PointerIllustrationPixel();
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
    PlaceAnswerIcon();
    Judge(true);
}

void PlayLayer::CheckAnswerConfirmation() {
    if (AnswerChecked()) return;
    const GameManager* game = GameManager::Instance(*this);
    if (!game || !game->Flow().HasCurrent()) return;
    const bool correct = PlayKit::AnswerContains(game->Flow().Current(), _touchPosition);
    Log::Info("$$$ answer at (" + std::to_string(_touchPosition.x) + ", " + std::to_string(_touchPosition.y) +
              "): " + (correct ? "correct" : "wrong"));
    Judge(correct);
}
