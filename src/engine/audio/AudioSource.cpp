/*
 * Registers a component's clip, loop and volume fields and forwards its playback calls to the
 * world's audio service through one stored playback id. Play sets the id and Stop resets it to -1;
 * while it is negative, or no service is found, pausing does nothing and the queries answer false.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

using engine::AudioSource;

COMPONENT_CLASS(AudioSource, b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("loop", &AudioSource::loop);
    b.Field("volume", &AudioSource::volume);
}

namespace engine {

Audio* AudioSource::WorldAudio() const {
    WorldBase* world = GetWorldBase();
    return world ? world->GetServices().audio : nullptr;
}

void AudioSource::Play(float delaySeconds) {
    // Stops the earlier playback first, because its id is about to be overwritten and nothing else
    // here could reach it.
    Stop();
    Audio* audio = WorldAudio();
    if (!audio) return;
    _id = delaySeconds > 0 ? audio->PlayDelayed(clip, delaySeconds, volume, loop) : audio->Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (_id < 0) return;
    if (Audio* audio = WorldAudio()) audio->Stop(_id);
    _id = -1;
}

void AudioSource::Pause() {
    if (Audio* audio = WorldAudio(); audio && _id >= 0) audio->Pause(_id);
}

void AudioSource::UnPause() {
    if (Audio* audio = WorldAudio(); audio && _id >= 0) audio->Resume(_id);
}

bool AudioSource::IsPlaying() const {
    Audio* audio = WorldAudio();
    return audio && _id >= 0 && audio->IsPlaying(_id);
}

bool AudioSource::IsPaused() const {
    Audio* audio = WorldAudio();
    return audio && _id >= 0 && audio->IsPausedByHand(_id);
}

} // namespace engine
