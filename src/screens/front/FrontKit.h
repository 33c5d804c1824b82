#pragma once

#include <string>

/// Calls the front screens and their dialogs make into the managers; each does nothing (the manager lookup
/// logs) when the manager is missing.
namespace front {

void PlaySound(const std::string& id);
/// LayerManager.SetLayer.
void SetLayer(const std::string& name);
/// Opens an address in the system browser; an empty one is skipped with a warning.
void OpenURL(const std::string& url);
/// The game manager's LoadDone; false without a game manager.
[[nodiscard]] bool LoadDone();

} // namespace front
