/*
 * Adds a row of section markers and a touch log to the standard play screen. Each showing lays the
 * markers out from the section count and lights the current one. Update, run after the base's,
 * logs the first touch only when its phase changes while play is live.
 */
#include "screens/play/MojiireLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"

COMPONENT_CLASS(MojiireLayer, b) { b.Base("PlayLayer"); }

using engine::Log;

std::string MojiireLayer::WordPanelPicture(const StageData& stage, const Section& section) const {
    // The stage's picture wins; the section's is used only when the stage has none.
    return ScreenKit::PicturePath("illust/stage/", stage.Illust.empty() ? section.Illust : stage.Illust);
}

void MojiireLayer::OnPlayShown() {
    PlayLayer::OnPlayShown();
    const GameManager* game = GameManager::Find(*this);
    if (!game) return;
    const int sections = game->Flow().SectionCount();
    // Starts left of the middle so that the row is about centred: three sections give x = -126, -1
    // and 124.
    float x = static_cast<float>(sections - 1) * MARKER_START;
    for (std::size_t i = 0; i < _progressList.size(); ++i) {
        engine::Node* marker = _progressList[i].Get();
        // Skipped before x advances, so a missing marker leaves no gap in the row.
        if (!marker || static_cast<int>(i) >= sections) continue;
        const bool current = static_cast<int>(i) == game->Flow().Section();
        marker->Rect().anchoredPosition = {x, 0};
        x += MARKER_SPACING;
        if (auto* image = marker->GetComponent<engine::Image>()) image->picture.path = current ? MARKER_ON : MARKER_OFF;
    }
}

void MojiireLayer::Update() {
    PlayLayer::Update();
    if (!IsPlaying()) return;
    const engine::Input& input = GetWorld()->GetInput();
    if (input.TouchCount() == 0) {
        // Forgets the last phase so that the next touch is logged from its first one.
        _loggedPhase = -1;
        return;
    }
    const engine::Touch touch = input.GetTouch(0);
    const int phase = static_cast<int>(touch.phase);
    if (phase == _loggedPhase) return;
    _loggedPhase = phase;
    // Indexed by the phase's numeric value, so the order must match the enum's.
    static constexpr const char* PHASES[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    Log::Info(std::string("$$$ ") + PHASES[phase] + " $$$ x = " + std::to_string(touch.position.x) +
              " $$$ y = " + std::to_string(touch.position.y));
}
