#pragma once

/// The parts a screen plays in the game's flow. Screens move between roles; each edition's layout names the
/// screen that plays each one (LayerManager::Route), so a route never spells a screen's name.
enum class ScreenRole { Top, StageSelect, Play, Clear, Miss, Next, Retry, Score, Result, Cushion, Confirm };
