/*
 * Holds the sound table, the playback records and the two on/off switches behind playing sounds by
 * id. The short Play overload forwards to the full one with no loop and no delay. Records sit in
 * two vectors, so a change to how a record is kept concerns both. Each record ties a table entry
 * to a source that it holds only weakly.
 */
#pragma once

#include <string>
#include <vector>

#include "core/ISaveable.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

/// Plays the game's sounds by name; each playback gets a short-lived player node of its own. Music and
/// effects have their own switches, both kept in the save file.
class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    static constexpr const char* SAVE_ID = "sound_manager";

    enum class SoundType { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string id;
        std::string audioClip; // clip name under sound/
        SoundType type = SoundType::SoundEffect;
        bool playAndLoopOnStart = false;
        float clipVolume = 1;
    };

    struct PlayingSound {
        // A plain pointer that owns nothing; if it points into soundInfos, growing that vector
        // would leave it dangling.
        const SoundInfo* soundInfo = nullptr;
        engine::WeakRef<engine::AudioSource> audioSource;
        // Null once the source is gone, so callers have to check the result.
        [[nodiscard]] engine::AudioSource* Source() const { return audioSource.Get(); }
    };

    std::vector<SoundInfo> soundInfos;
    std::vector<PlayingSound> playingSounds;
    std::vector<PlayingSound> loopingSounds;
    bool IsMusicOn = true;
    bool IsSoundEffectsOn = true;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Play(const std::string& id) { Play(id, false, 0); }
    void Play(const std::string& id, bool loop, float playDelay);
    void Stop(const std::string& id);
    void Stop(SoundType type);
    void Pause(const std::string& id);
    void UnPause(const std::string& id);
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    void PlayAtStart(SoundType type);
    [[nodiscard]] const SoundInfo* GetSoundInfo(const std::string& id) const;

    [[nodiscard]] std::string SaveId() const override { return SAVE_ID; }
    [[nodiscard]] Utilities::JsonValue Save() override;
    bool LoadSave();

protected:
    void AwakeSingleton() override;

private:
    // Whatever is not Music falls under the effects switch, so a new SoundType would follow
    // IsSoundEffectsOn until it gets its own case here.
    [[nodiscard]] bool IsOn(SoundType type) const { return type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn; }
    template <class Pred> void StopWhere(Pred pred);
    template <class Fn> void ForEachSource(const std::string& id, Fn fn);
};
