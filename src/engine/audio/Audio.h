#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets;

/// One clip that started playing, as the history keeps it.
struct AudioPlayRecord {
    std::string name;
    float time = 0;     // the audio clock (sum of Update steps) when it started
    bool music = false; // PlayMusic rather than Play
    bool loop = false;
    float volume = 1;
};

/// Named clips ("sound/<name>.ogg" or ".wav" through Assets) on SDL_mixer. When no audio device can be
/// opened, every call still keeps its state and history, silently, so the game and its tests behave the same.
///
/// Playbacks are named by ids that are never reused (not by mixer channel numbers), so a stale id is
/// simply not playing any more. Without a device a non-looping clip (or track) ends on the next Update.
///
/// A clip whose file is large (a music loop) is streamed from its file through the mixer's music channel
/// rather than decoded whole into memory, while that channel is free; PlayMusic takes the channel over.
class Audio {
public:
    explicit Audio(Assets& assets);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Opens the audio device with the SDL audio driver in use; false (with one warning) plays silently.
    bool Open();
    /// Opens it on a thread of its own (where the platform allows; else as Open does), so that loading the sound
    /// library and starting the device hold up no frame; the Update after it is done takes it up. Until then
    /// clips play silently, and the loops and the music still playing then are heard from there on.
    void OpenInBackground();
    /// The sound libraries under SDL (ALSA) print lines of their own to standard error when there is no
    /// device; this sends them nowhere, so that Open's warning is the one line a player sees. Call it before
    /// SDL's audio starts; Open does.
    static void QuietenDriverMessages();
    void Close();
    [[nodiscard]] bool IsOpen() const { return _open; }

    /// Advances the audio clock: delayed clips start, finished ones are forgotten. Once a frame.
    void Update(float dt);
    /// Seconds until the next delayed clip is due to start; infinity when none waits (or all are paused).
    [[nodiscard]] double NextStartIn() const;

    /// Starts a clip; its playback id, or -1 (with a warning) when the clip cannot be found or loaded.
    int Play(const std::string& name, float volume = 1, bool loop = false);
    /// Starts a clip `seconds` from now (on the Update that reaches it). The id counts as playing while it waits.
    int PlayDelayed(const std::string& name, float seconds, float volume = 1, bool loop = false);
    void Stop(int id);
    void Pause(int id);
    void Resume(int id);
    [[nodiscard]] bool IsPlaying(int id) const;
    /// Paused with Pause(id) and not resumed.
    [[nodiscard]] bool IsPausedByHand(int id) const;
    /// Playbacks of `name` now playing or waiting to start (paused ones included).
    [[nodiscard]] int PlayingCount(const std::string& name) const;

    /// Plays `name` as the one music track, replacing the current one.
    bool PlayMusic(const std::string& name, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    /// True while the music runs (not when paused, stopped or finished).
    [[nodiscard]] bool IsMusicPlaying() const;
    /// The current track, paused or not; empty when stopped.
    [[nodiscard]] const std::string& MusicName() const { return _music.name; }

    /// Stops every clip, waiting ones and the music.
    void StopAll();
    /// Pauses everything (the app going to the background); Resume brings back what was not paused by hand.
    void Pause();
    void Resume();
    [[nodiscard]] bool IsPaused() const { return _paused; }

    /// Master volume of clips and of the music, 0..1.
    void SetVolume(float volume);
    void SetMusicVolume(float volume);
    [[nodiscard]] float Volume() const { return _volume; }
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }

    /// Everything that started playing, in order.
    [[nodiscard]] const std::vector<AudioPlayRecord>& History() const { return _history; }
    [[nodiscard]] bool WasPlayed(const std::string& name) const;
    void ClearHistory() { _history.clear(); }
    [[nodiscard]] float Time() const { return _time; }

private:
    /// What opening the device came to: why not (a warning's text), or whether SDL's audio is ours to stop.
    struct Opened {
        std::string problem;
        bool ownsSubsystem = false;
    };
    [[nodiscard]] static Opened OpenDevice();
    /// Whether the platform's audio may be started off the main thread.
    [[nodiscard]] static bool CanOpenOffThread();
    bool Adopt(Opened opened);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    /// A sound file looked up once: whether it exists, and its decoded data (null without a device).
    template <typename T, typename Deleter> struct Loaded {
        bool found = false;
        bool streamed = false; // a large clip: played from its file (stream), never decoded whole
        std::unique_ptr<T, Deleter> data;
        std::unique_ptr<Mix_Music, MusicDeleter> stream;
    };
    using Clip = Loaded<Mix_Chunk, ChunkDeleter>;
    using Track = Loaded<Mix_Music, MusicDeleter>;
    struct Playback {
        std::string name;
        float volume = 1;
        bool loop = false;
        float delay = 0; // seconds left before it starts
        bool started = false;
        bool heldByHand = false; // Pause(id)
        bool updatedSinceStart = false;
        int channel = -1;       // mixer channel, -1 without a device
        bool streaming = false; // on the music channel
    };
    struct Music {
        std::string name;
        bool loop = false;
        bool heldByHand = false;
        bool updatedSinceStart = false;
        bool running = false;
        bool mixing = false; // really in the mixer (a device is open and the track loaded)
    };

    /// The clip or track of `name`, loaded once; null (after one warning) when there is no such file.
    const Clip* FindClip(const std::string& name);
    const Track* FindTrack(const std::string& name);
    template <typename Entry, typename Load>
    const Entry* FindLoaded(std::map<std::string, Entry>& cache, const std::string& name, const char* kind, Load load);
    /// Starts the mixer's decoder for the kind of `file` (a warning when this build has none).
    void NeedDecoderOf(const std::filesystem::path& file);
    [[nodiscard]] std::optional<std::filesystem::path> SoundFile(const std::string& name);
    void Start(int id, Playback& playback);
    /// Puts a started playback on the device (nothing without one).
    void Sound(int id, Playback& playback);
    void MixMusic(const Track& track);
    void Halt(Playback& playback);
    void ApplyPause(const Playback& playback) const;
    void ApplyMusicPause() const;
    [[nodiscard]] int ChannelVolume(const Playback& playback) const;
    [[nodiscard]] bool Finished(const Playback& playback) const;
    [[nodiscard]] static bool Audible(const Playback& playback);
    void Record(const std::string& name, bool music, bool loop, float volume);

    Assets& _assets;
    std::future<Opened> _opening; // OpenInBackground's, until taken up
    bool _openingAsked = false;   // OpenInBackground tries once
    bool _open = false;
    bool _ownsAudioSubsystem = false;
    bool _paused = false;
    bool _inUpdate = false;
    float _time = 0;
    float _volume = 1;
    float _musicVolume = 1;
    int _nextId = 1;
    std::map<int, Playback> _playbacks;
    std::map<std::string, Clip> _clips;
    std::map<std::string, Track> _tracks;
    std::vector<int> _channelOwner; // mixer channel -> playback id
    Music _music;
    int _streamOwner = 0; // the playback id on the music channel, 0 for none
    std::vector<AudioPlayRecord> _history;
};

} // namespace engine
