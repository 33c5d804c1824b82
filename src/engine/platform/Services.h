#pragma once

namespace engine {

class Assets;
class Audio;
class Device;
class Http;
class Prefs;

/// The platform services of the running game, set up by the app (or a test harness) before the scene
/// starts. The game reaches them here the way a game engine's static services are reached.
struct Services {
    Assets* assets = nullptr;
    Audio* audio = nullptr;
    Device* device = nullptr;
    Http* http = nullptr;
    Prefs* prefs = nullptr;

    static Services& Get();
};

} // namespace engine
