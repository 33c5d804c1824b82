#pragma once

#include <vector>

#include "content/DebugModeSettingData.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "ui/TouchManager.h"

/// Watches every finished touch on a top screen for a hidden sequence of taps at fixed places (the settings
/// record DebugModeSettingData), then one more tap anywhere. The sequence switches the game's debug mode on
/// for the rest of the run: the play screens draw each section's answer rectangle, a locked stage opens from
/// the stage select, the mediation SDK's debugging screen opens, and _answerLayer shows. A tap that misses
/// starts the sequence over from its first point.
class DebugMode : public engine::Component {
public:
    // Layout fields.
    /// The canvas whose local units the taps are measured in; the root canvas without one.
    engine::WeakRef<engine::Node> _canvas;
    /// Shown once debug mode is on.
    engine::WeakRef<engine::Node> _answerLayer;

    void Start() override;
    void Update() override;

    /// One finished tap at a point in canvas units.
    void ChangeState(engine::Vec2 touchPos);
    void OnDebugMode();

    /// Taps of the sequence matched so far; past the last point once debug mode is on.
    [[nodiscard]] int State() const { return _state; }
    [[nodiscard]] bool IsOn() const { return _onDebagMode; }
    /// Uses these points and tolerance instead of the settings record (tests, other builds).
    void SetSequence(DebugModeSettingData settings) { _settings = std::move(settings); }

private:
    DebugModeSettingData _settings;
    TouchManager _touchManager;
    bool _hasTouchManager = false;
    int _state = 0;
    bool _onDebagMode = false;
};
