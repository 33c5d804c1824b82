#pragma once

namespace engine {

class Assets;
class Audio;
class Device;
class Http;
class Prefs;

/// The platform services of one world, set up by the app (or a test harness) before the scene starts and
/// reached through the world (Engine::GetServices). A service that is not set is absent: callers check.
struct Services {
    Assets* assets = nullptr;
    Audio* audio = nullptr;
    Device* device = nullptr;
    Http* http = nullptr;
    Prefs* prefs = nullptr;
};

} // namespace engine
