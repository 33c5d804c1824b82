#pragma once

#include <string>

#include "core/ScreenRole.h"

namespace engine {
class Component;
}

/// Calls the front screens and their dialogs make into the managers of their world (`from`'s); each does nothing (the
/// manager lookup logs) when the manager is missing.
namespace front {

void PlaySound(const engine::Component& from, const std::string& id);
/// LayerManager.SetLayer.
void SetLayer(const engine::Component& from, const std::string& name);
/// The same for the screen the layout names for `role`.
void SetLayer(const engine::Component& from, ScreenRole role);
/// Opens an address in the system browser; an empty one is skipped with a warning.
void OpenURL(const engine::Component& from, const std::string& url);
/// The game manager's LoadDone; false without a game manager.
[[nodiscard]] bool LoadDone(const engine::Component& from);

} // namespace front
