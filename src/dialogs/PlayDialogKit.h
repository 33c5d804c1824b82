#pragma once

#include <functional>

namespace engine {
class Component;
}

/// Steps the cards and dialogs over a play screen share; `from` is the component asking, in its world.
namespace PlayDialogKit {

/// What a card laid over the play screen does first: play stops, dialogs slide in 0.5 s, the screen dims.
void PauseUnderOverlay(const engine::Component& from);
/// Fades the dialog manager's first dimming image to alpha 0 over `seconds`, then disables it and runs
/// `then` (when given).
void FadeOutOverFade(const engine::Component& from, float seconds, const std::function<void()>& then = {});

} // namespace PlayDialogKit
