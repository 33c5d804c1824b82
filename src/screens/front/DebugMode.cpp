/*
 * Turns finished touches into steps of a tap sequence. Start settles the sequence, Update waits
 * for loading to finish and feeds each ended touch to ChangeState, and _state counts the matches
 * until OnDebugMode switches the mode on and stops the watching.
 */
#include "screens/front/DebugMode.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "screens/common/PlayKit.h"

COMPONENT_CLASS(DebugMode, b) {
    b.Field("_canvas", &DebugMode::_canvas).Field("_answerLayer", &DebugMode::_answerLayer);
    b.Method("OnDebugMode", &DebugMode::OnDebugMode);
}

using engine::Log;

void DebugMode::Start() {
    // A sequence given in code stays; otherwise the build's record, or no way in at all.
    if (_settings.TARGETS.empty()) {
        if (std::optional<DebugModeSettingData> record = DebugModeSettingData::Load(GetServices().assets))
            _settings = std::move(*record);
    }
    _touchManager = TouchManager();
    _hasTouchManager = true;
}

void DebugMode::Update() {
    const GameManager* game = GameManager::Find(*this);
    if (_onDebagMode || !_hasTouchManager || !game || !game->LoadDone) return;
    _touchManager.update(GetWorld()->GetInput());
    if (!_touchManager._touch_flag || _touchManager._touch_phase != engine::TouchPhase::Ended) return;
    const engine::Vec2 canvasPoint = GetWorld()->GetInput().GetTouch(0).canvasPosition;
    const engine::Node* canvas = _canvas.Get();
    ChangeState(canvas ? PlayKit::CanvasToLocal(*canvas, canvasPoint) : canvasPoint);
}

void DebugMode::ChangeState(engine::Vec2 touchPos) {
    Log::Info("_state : " + std::to_string(_state) + ", touchPos : (" + std::to_string(touchPos.x) + ", " +
              std::to_string(touchPos.y) + ")");
    const auto targets = static_cast<int>(_settings.TARGETS.size());
    // With no points there is no sequence to match, so taps do nothing.
    if (targets == 0 || _state > targets) return;
    // With three points, _state runs from 0 to 3 on hits, and the fourth tap lands here wherever
    // it falls.
    if (_state == targets) {
        OnDebugMode();
        return;
    }
    const DebugModeSettingData::Point& target = _settings.TARGETS[static_cast<std::size_t>(_state)];
    // The tolerance spans a square around the point, its edges excluded: with 50, an offset of 49
    // on both axes hits and 50 on either misses.
    const bool near =
        std::abs(touchPos.x - target.x) < _settings.TOLERANCE && std::abs(touchPos.y - target.y) < _settings.TOLERANCE;
    _state = near ? _state + 1 : 0;
}

void DebugMode::OnDebugMode() {
    // Makes a repeated call harmless to _state and keeps the debugger from opening again.
    if (_onDebagMode) return;
    _onDebagMode = true;
    ++_state;
    GameManager* game = GameManager::Instance(*this);
    if (auto* ads = GetWorld() ? GetWorld()->Part<AdServices>() : nullptr) ads->OpenMediationDebugger();
    if (game) game->isDebugMode = true;
    if (engine::Node* layer = _answerLayer.Get()) layer->SetActive(true);
    Log::Info("### Debug mode on");
}
