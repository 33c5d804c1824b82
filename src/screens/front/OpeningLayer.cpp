/*
 * Plays an opening over its node in one of two forms, chosen once in Start by _isOpening. Startup
 * builds a single tween timeline in which a cover image hides each change of the picture beneath
 * it, and the last step destroys the node. Playtap types text from a routine that shares the
 * setCompleted flag with the tap handler: whichever finishes the text sets it, and the other then
 * knows the typing is over.
 */
#include "screens/front/OpeningLayer.h"

#include <cmath>
#include <cstddef>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/front/FrontKit.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(OpeningLayer, b) {
    b.Field("_isOpening", &OpeningLayer::_isOpening)
        .Field("EaseType", &OpeningLayer::EaseType)
        .Field("_motionTime", &OpeningLayer::_motionTime)
        .Field("_prorogueList", &OpeningLayer::_prorogueList)
        .Field("_prorogueImage", &OpeningLayer::_prorogueImage)
        .Field("_openingText", &OpeningLayer::_openingText)
        .Field("_textSpeed", &OpeningLayer::_textSpeed)
        .Method("OnClickClose", &OpeningLayer::OnClickClose)
        .Method("SetLayer", &OpeningLayer::SetLayer);
}

namespace {

constexpr engine::Color SHOWN{1, 1, 1, 1};
constexpr engine::Color HIDDEN{1, 1, 1, 0};

} // namespace

engine::Text* OpeningLayer::DisplayText() const { return _displayText.Get(); }
engine::Image* OpeningLayer::FadeImage() const { return _fadeImage.Get(); }

// A set _prorogueImage wins even when its node has no Image: the result is then null, with no
// fallback to the opening's own node.
engine::Image* OpeningLayer::ProrogueImage() const {
    const engine::Node* node = _prorogueImage.Get() ? _prorogueImage.Get() : GetNode();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

// Adds up the same steps StartStartup lays out, so a change to the timeline has to be made here
// too. With _motionTime 10 it gives 2 + 1 + 10 + 2 + 2 + 1 = 18.
float OpeningLayer::StartupSeconds() const {
    return COVER_IN_SECONDS + COVER_OUT_SECONDS + _motionTime + LAST_PICTURE_SECONDS + COVER_IN_SECONDS +
           COVER_OUT_SECONDS;
}

void OpeningLayer::Start() {
    // Looked up before the switch below because StartStartup gives up without it.
    _fadeImage = engine::WeakRef(GetNode()->FindComponentOrNull<engine::Image>("Fade"));
    if (engine::Node* panel = GetNode()->Find("TextPanel"))
        panel->SetActive(_isOpening == TopLayer::IsOpening::Playtap);
    switch (_isOpening) {
    case TopLayer::IsOpening::Playtap:
        StartPlaytap();
        break;
    case TopLayer::IsOpening::Startup:
        StartStartup();
        break;
    case TopLayer::IsOpening::None:
        break;
    }
}

void OpeningLayer::StartPlaytap() {
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(false);
    if (UIManager* ui = UIManager::Instance(*this)) {
        ui->DialogDispTime = 0.5f;
        if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(true);
    }
    _displayText = engine::WeakRef(GetNode()->FindComponent<engine::Text>("OpeningText"));
    StartRoutine("setText", setText());
}

// Runs as a routine that adds one character per wait. With an empty text it completes at once, so
// the first tap already closes the opening.
engine::Routine OpeningLayer::setText() {
    engine::Text* text = DisplayText();
    if (text) text->SetText("");
    for (std::size_t i = 0; i < _openingText.size();) {
        // Checked after every wait: a tap may have put in the whole text meanwhile, and going on
        // would append characters to it a second time.
        if (setCompleted) break;
        // The index counts bytes, not characters: a three-byte UTF-8 character moves it on by 3
        // and is appended whole, never cut in the middle.
        const std::size_t length = engine::Utf8::CharLength(_openingText, i);
        if (text) text->text += _openingText.substr(i, length);
        i += length;
        co_await engine::WaitForSeconds(_textSpeed);
    }
    setCompleted = true;
}

void OpeningLayer::StartStartup() {
    engine::Image* fade = FadeImage();
    engine::Image* picture = ProrogueImage();
    if (!fade || !picture) {
        engine::Log::Warning("OpeningLayer: " + GetNode()->Path() + " needs its picture and the child \"Fade\"");
        return;
    }
    // Start times in seconds from the beginning of the timeline. With _motionTime 10: shown 2,
    // motion 3, coverAgain 15, cleared 17, and the end at 18.
    const float shown = COVER_IN_SECONDS;
    const float motion = shown + COVER_OUT_SECONDS;
    const float coverAgain = motion + _motionTime + LAST_PICTURE_SECONDS;
    const float cleared = coverAgain + COVER_IN_SECONDS;
    // The tween runs to the last index, not to the count: five pictures give 0 to 4. An empty list
    // gives 0, which also keeps the unsigned size from wrapping below zero.
    const auto lastPicture = static_cast<float>(_prorogueList.empty() ? 0 : _prorogueList.size() - 1);
    // The tween reads its start from _pictureValue, and the first picture has to be in place
    // before the cover starts to clear.
    _pictureValue = 0;
    ShowPicture(0);

    // Holds the picture weakly, since its node may be gone by the time a callback runs.
    auto setColor = [pictureRef = engine::WeakRef(picture)](engine::Color color) {
        if (engine::Image* image = pictureRef.Get()) image->SetColor(color);
    };
    // Both colour switches fall at the moment the cover has become opaque, so the picture is never
    // seen popping in or out. The appended callback comes after the last inserted fade has ended.
    Tweens()
        .Sequence()
        .Insert(0, engine::FadeTo(fade, 1, COVER_IN_SECONDS))
        .InsertCallback(shown, [setColor] { setColor(SHOWN); })
        .Insert(shown, engine::FadeTo(fade, 0, COVER_OUT_SECONDS))
        .Insert(motion, engine::To(
                            GetNode()->Ref(), [this] { return _pictureValue; },
                            [this](float value) { ShowPicture(value); }, lastPicture, _motionTime)
                            .SetEase(EaseType))
        .Insert(coverAgain, engine::FadeTo(fade, 1, COVER_IN_SECONDS))
        .InsertCallback(cleared, [setColor] { setColor(HIDDEN); })
        .Insert(cleared, engine::FadeTo(fade, 0, COVER_OUT_SECONDS))
        .AppendCallback([this] { GetNode()->Destroy(); })
        .SetTarget(*GetNode());
}

void OpeningLayer::ShowPicture(float value) {
    _pictureValue = value;
    if (_prorogueList.empty()) return;
    const int last = static_cast<int>(_prorogueList.size()) - 1;
    // Rounds down, so 2.7 still shows picture 2 and the last one appears only when the value
    // reaches its index. The clamp covers easing curves that leave the range.
    _pictureIndex = std::clamp(static_cast<int>(std::floor(value)), 0, last);
    if (engine::Image* image = ProrogueImage()) image->picture = _prorogueList[static_cast<std::size_t>(_pictureIndex)];
}

void OpeningLayer::OnClickClose() {
    if (_isOpening != TopLayer::IsOpening::Playtap) return;
    if (setCompleted) {
        SetLayer();
        GetNode()->Destroy();
        return;
    }
    // The full text replaces the typed part before the flag is set; the routine then stops at its
    // next wake-up without adding to it.
    if (engine::Text* text = DisplayText()) text->SetText(_openingText);
    setCompleted = true;
    SetLayer();
}

void OpeningLayer::SetLayer() { front::SetLayer(*this, ScreenRole::Play); }
