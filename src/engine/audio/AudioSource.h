#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// One playback of a named clip, living on a node of its own, as a game engine's audio player does.
/// It plays through the Audio service; without one it stays silent and never counts as playing.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    float volume = 1;

    /// Starts the clip now, or `delaySeconds` from now (it counts as playing while it waits).
    void Play(float delaySeconds = 0);
    void Stop();
    void Pause();
    void UnPause();
    /// Playing or waiting to start; paused playbacks count as playing.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] int PlaybackId() const { return _id; }

    void OnDestroy() override { Stop(); }

private:
    [[nodiscard]] class Audio* WorldAudio() const;
    int _id = -1;
};

} // namespace engine
