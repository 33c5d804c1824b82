#pragma once

#include <functional>

struct Section;
struct StageData;
namespace engine {
class Component;
}

/// Small steps the play screens and their dialogs share; `from` is the component asking, in its world.
namespace PlayDialogKit {

/// The stage of GameManager.SelectStageNumber, or null (with a warning naming `who`) when the content has
/// no such stage.
[[nodiscard]] const StageData* SelectedStage(const engine::Component& from, const char* who);
/// Section CurrentSection of that stage, or null (with a warning) when there is none.
[[nodiscard]] const Section* SelectedSection(const engine::Component& from, const char* who);

/// GameManager.isPlaying (nothing without a game manager).
void SetIsPlaying(const engine::Component& from, bool playing);
/// What a card laid over the play screen does first: play stops, dialogs slide in 0.5 s, the screen dims.
void PauseUnderOverlay(const engine::Component& from);
/// Fades the dialog manager's first dimming image to alpha 0 over `seconds`, then disables it and runs
/// `then` (when given).
void FadeOutOverFade(const engine::Component& from, float seconds, const std::function<void()>& then = {});

} // namespace PlayDialogKit
