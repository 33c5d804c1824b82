/*
 * Runs the title card from its fade-in to its hand-over. Start builds a tween sequence whose last
 * step is Close, and Close may also be called earlier; _closed lets only the first closing
 * through. From there control goes to ShowStartDialog or straight to the play screen's
 * ShowQuestion, and both ways end by destroying the card's node. SetText only fills the labels and
 * has no part in the timing.
 */
#include "screens/common/PlayTitleLayer.h"

#include <cstdio>

#include "dialogs/IPlayScreen.h"
#include "dialogs/PlayDialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/LayerBase.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(PlayTitleLayer, b) {
    b.Field("stageText", &PlayTitleLayer::stageText)
        .Field("_isStartImage", &PlayTitleLayer::_isStartImage)
        .Field("_showSeconds", &PlayTitleLayer::_showSeconds)
        .Method("Close", &PlayTitleLayer::Close)
        .Method("ShowStartDialog", &PlayTitleLayer::ShowStartDialog);
}

void PlayTitleLayer::Awake() { PlayDialogKit::PauseUnderOverlay(*this); }

void PlayTitleLayer::Start() {
    engine::Node* node = GetNode();
    auto* group = node->GetComponent<engine::CanvasGroup>();
    if (group) group->alpha = 0;
    // With the default _showSeconds the card lasts 0.4 + 2.0 + 0.4 = 2.8 seconds before Close
    // runs. The sequence is kept in _presentation so that an earlier close can stop it.
    _presentation = Tweens()
                        .Sequence()
                        .Append(engine::FadeTo(group, 1, FADE_SECONDS))
                        .AppendInterval(_showSeconds)
                        .Append(engine::FadeTo(group, 0, FADE_SECONDS))
                        .AppendCallback([this] { Close(); })
                        .SetTarget(*node);
}

// Sixteen characters hold any 32-bit int with its sign and terminator, at most 12.
std::string PlayTitleLayer::StageLabel(const std::string& prefix, int stageId) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", stageId);
    return prefix + digits;
}

// The two labels are looked up independently; one that is absent or has no Text widget is skipped
// and the other is still filled.
void PlayTitleLayer::SetText(int stageId, const std::string& text) {
    engine::Node* node = GetNode();
    engine::Node* label = node->Find("StageText");
    if (auto* widget = label ? label->GetComponent<engine::Text>() : nullptr)
        widget->SetText(StageLabel(stageText, stageId));
    engine::Node* name = node->Find("Text");
    if (auto* widget = name ? name->GetComponent<engine::Text>() : nullptr) widget->SetText(text);
}

// Killing the sequence keeps a card closed early from being closed again by its timer. False has
// two meanings: the card was already closed, or ShowStartDialog has taken over and destroyed the
// node. In both cases the caller must do nothing more.
bool PlayTitleLayer::BeginClose() {
    if (_closed) return false;
    _closed = true;
    _presentation.Kill();
    GetNode()->SetActive(false);
    if (!_isStartImage) return true;
    ShowStartDialog();
    return false;
}

// A card at Root/OverUI/Card, for example, resolves to Root/Layers/PlayLayer. A card placed one
// level higher or lower would search from the wrong node.
engine::Node* PlayTitleLayer::PlayScreenNode() const {
    engine::Node* parent = GetNode()->Parent();
    engine::Node* grand = parent ? parent->Parent() : nullptr;
    return grand ? grand->Find("Layers/PlayLayer") : nullptr;
}

void PlayTitleLayer::Close() {
    if (!BeginClose()) return;
    engine::Node* playNode = PlayScreenNode();
    // The component is fetched as a LayerBase and then cast across to the IPlayScreen interface; a
    // layer that does not implement it gives null and leads to the warning.
    auto* play = playNode ? dynamic_cast<IPlayScreen*>(playNode->GetComponent<LayerBase>()) : nullptr;
    if (play)
        play->ShowQuestion();
    else
        engine::Log::Warning("PlayTitleLayer: no play screen at Layers/PlayLayer beside " + GetNode()->Path());
    GetNode()->Destroy();
}

// Sets _closed itself because it is also a registered handler and can run without BeginClose; a
// later Close then does nothing. If the layout has no start dialog, the question opens directly so
// that play still begins.
void PlayTitleLayer::ShowStartDialog() {
    _closed = true;
    if (UIManager* ui = UIManager::Instance(*this)) {
        if (ui->GetDialog("StartDialog")) {
            ui->ShowDialog("StartDialog");
        } else if (IPlayScreen* play = IPlayScreen::Find(*this)) {
            engine::Log::Warning("PlayTitleLayer: no \"StartDialog\" in this layout; the question opens at once");
            play->ShowQuestion();
        }
    }
    GetNode()->Destroy();
}
