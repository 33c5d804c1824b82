/*
 * Plays a section in one of two times and judges a tap on its illustration. ChooseIllustration
 * picks the time from the SectionID, switches the widgets to it and tells the base which
 * illustration is in use; OpenShowing then dims the scene and opens the question without a title.
 * Both kinds of answer start with BeginTap, which may refuse them, and end in Judge: a tap on the
 * picture is tested against the section's answer, while OnClickAnswer counts as correct outright.
 */
#include "screens/timeleap/TL_PlayLayer.h"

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
#include "ui/UIManager.h"

COMPONENT_CLASS(TL_PlayLayer, b) {
    RegisterPlayScreenFields(b);
    b.Field("_isShake", &TL_PlayLayer::_isShake)
        .Field("_stageImage_before", &TL_PlayLayer::_stageImage_before)
        .Field("_stageImage_after", &TL_PlayLayer::_stageImage_after)
        .Field("_flame_before", &TL_PlayLayer::_flame_before)
        .Field("_flame_after", &TL_PlayLayer::_flame_after)
        .Field("_btnPora", &TL_PlayLayer::_btnPora)
        .Field("_stateTimeleap", &TL_PlayLayer::_stateTimeleap)
        .Field("_stateTimeleap_before", &TL_PlayLayer::_stateTimeleap_before)
        .Field("_stateTimeleap_after", &TL_PlayLayer::_stateTimeleap_after)
        .Method("OnClickAnswer", &TL_PlayLayer::OnClickAnswer)
        .Method("OnPointerClickBtnPora", &TL_PlayLayer::OnPointerClickBtnPora);
}

using engine::Log;

namespace {

constexpr float OVER_FADE_UNDER_QUESTION = 0.8f;

void SetShown(const engine::WeakRef<engine::Node>& ref, bool shown) {
    if (engine::Node* node = ref.Get()) node->SetActive(shown);
}

} // namespace

void TL_PlayLayer::OnPlayCreate() {
    SetPointerClick("btn_pora", [this] { OnPointerClickBtnPora(); });
    for (const engine::WeakRef<engine::Node>& ref : {_stageImage_before, _stageImage_after}) {
        engine::Node* image = ref.Get();
        if (!image) continue;
        // No title zooms this screen's illustrations.
        image->Rect().localScale = {1, 1, 1};
        // The tap is the click's own position: the pointer may have moved on by the time anything asks.
        if (auto* button = image->GetComponent<engine::Button>())
            button->ClickedAt().Add(*this, [this](engine::Vec2 at) { OnClickStageImage(at); });
    }
    // Gives the base an illustration from the start; ChooseIllustration replaces it with the one
    // the section needs.
    if (engine::Node* before = _stageImage_before.Get()) UseIllustration(*before);
}

// Only SectionID 1 counts as "before": 2, 3 or any other number shows the "after" illustration,
// frame and badge, and the pora button with them.
void TL_PlayLayer::ChooseIllustration(const Section& section) {
    Log::Info("SectionID : " + std::to_string(section.SectionID));
    _before = section.SectionID == BEFORE_SECTION_ID;
    const engine::WeakRef<engine::Node>& shown = _before ? _stageImage_before : _stageImage_after;
    SetShown(_before ? _stageImage_after : _stageImage_before, false);
    SetShown(shown, true);
    SetShown(_flame_before, _before);
    SetShown(_flame_after, !_before);
    SetShown(_btnPora, !_before);
    if (engine::Node* badge = _stateTimeleap.Get()) {
        if (auto* image = badge->GetComponent<engine::Image>())
            image->picture = _before ? _stateTimeleap_before : _stateTimeleap_after;
    }
    if (engine::Node* image = shown.Get()) {
        UseIllustration(*image);
        // Taken here as the resting position of the illustration in use. If its widget is missing,
        // the previous value stays.
        _addPosition = {image->Rect().anchoredPosition.x, image->Rect().anchoredPosition.y, 0};
    }
}

// Without a UI manager or its fade image only the dimming is left out; the question still opens.
void TL_PlayLayer::OpenShowing() {
    if (UIManager* ui = UIManager::Instance(*this); engine::Image* over = ui ? ui->OverFadeImage() : nullptr)
        over->SetAlpha(OVER_FADE_UNDER_QUESTION);
    ShowQuestion();
}

// What follows the base call only logs where the "AnswerLayer" child sits; it changes nothing on
// the screen.
void TL_PlayLayer::ShowQuestion() {
    Log::Info("=== show Question === ");
    PlayScreenBase::ShowQuestion();
    const engine::Node* image = StageImageNode();
    const engine::Node* layer = image ? image->Find("AnswerLayer") : nullptr;
    if (layer) {
        const engine::Vec2 at = layer->Rect().anchoredPosition;
        Log::Info("### SetDebugMode X:" + std::to_string(static_cast<int>(at.x)) +
                  ",Y:" + std::to_string(static_cast<int>(at.y)));
    }
}

// The sound comes first, so a refused tap is still heard. Null means refused, either because the
// answer has been checked or the answer icon is up, or that there is no game manager; callers must
// stop on it.
const GameManager* TL_PlayLayer::BeginTap(const char* sound) {
    ScreenKit::PlaySound(*this, sound);
    const engine::Node* icon = _answerIcon.Get();
    if (AnswerChecked() || (icon && icon->ActiveSelf())) return nullptr;
    const GameManager* game = GameManager::Instance(*this);
    if (game && game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    return game;
}

// The shake comes before the IsPlaying test, so an accepted tap can shake the picture even when it
// is not judged.
void TL_PlayLayer::OnClickStageImage(engine::Vec2 canvasPoint) {
    const GameManager* game = BeginTap("play_tap");
    if (!game) return;
    if (_isShake) engine::ShakePosition(StageImageNode(), SHAKE_SECONDS, 10, 10, 90, false, true);
    if (!IsPlaying() || !game->Flow().HasCurrent()) return;
    Log::Info("On Click Stage Image");
    PlaceAnswerIcon(canvasPoint);
    // The icon is placed by the canvas point, but the answer area is compared in the
    // illustration's own pixels, so the point is converted before the test.
    const engine::Vec2 at = IllustrationPixelAt(canvasPoint);
    const bool correct = PlayKit::AnswerContains(game->Flow().Current(), at);
    Log::Info("$$$ answer at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
              "): " + (correct ? "correct" : "wrong"));
    Judge(correct);
}

// Goes through the same refusals as a picture tap, but has no position: no icon is placed and no
// area is tested.
void TL_PlayLayer::OnClickAnswer() {
    if (!BeginTap("btn_click") || !IsPlaying()) return;
    Log::Info("On Click Answer");
    Judge(true);
}

void TL_PlayLayer::OnPointerClickHint() { PauseForDialog("HintDialog", 0, false); }

// The button is shown only in the "after" time; see ChooseIllustration.
void TL_PlayLayer::OnPointerClickBtnPora() { PauseForDialog("PoraDialog", 0, false); }
