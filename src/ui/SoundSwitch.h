#pragma once

namespace engine {
class Component;
}

/// The one sound switch of the top screen and the settings dialog, in the world of `from`: music and
/// sound effects on or off together, the game manager's IsBGM, and the music started or stopped. Storing
/// it is the caller's.
void ApplySoundSwitch(const engine::Component& from, bool on);

/// The switch tapped: flips IsBGM, applies it, stores it and logs the switch. Returns whether sound is now
/// on; false without a game manager (nothing changes then).
bool ToggleSoundSwitch(const engine::Component& from);
