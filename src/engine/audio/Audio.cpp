/*
 * Keeps the game's sound as numbered playbacks and one music track, and carries that state over to
 * SDL_mixer while a device is open. OpenDevice returns a plain result, which Adopt installs on the
 * caller's thread. A clip goes from PlayDelayed to Start, which records it, and on to Sound, which
 * puts it on the mixer; Update counts delays down and removes what has finished. Large clips and
 * music use the mixer's single music channel, tracked by _streamOwner and _music.mixing. Without a
 * device the same steps run, but Sound returns early and the playback's channel stays -1.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// A starting number, not a limit: Sound doubles it when all channels are busy.
constexpr int FIRST_CHANNELS = 16;
// Files larger than this are streamed: decoding a minute of music whole costs tens of milliseconds and MBs.
constexpr std::uintmax_t STREAM_FROM_BYTES = 256 * 1024;
constexpr std::size_t MAX_HISTORY = 10000;
const std::vector<std::string> SOUND_EXTENSIONS = {".ogg", ".wav"};

const MixerLibrary& Mix() { return MixerLibrary::Get(); }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64. Values outside
// the range are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

// Built piece by piece: GCC 12 sees a false overrun (-Warray-bounds) in a chain of std::string + inlined with
// literals.
void WarnUnloaded(std::string_view what, std::string_view kind, const std::filesystem::path& file) {
    const std::string path = file.string();
    const char* reason = Mix_GetError();
    std::string text;
    text.reserve(what.size() + kind.size() + path.size() + 64);
    text.append(what).append(kind).append(" ").append(path).append(": ").append(reason ? reason : "");
    Log::Warning(text);
}

} // namespace

// Both deleters call into the mixer library, which is why Close empties the caches before it shuts
// the mixer down.
void Audio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix().FreeChunk(chunk); }
void Audio::MusicDeleter::operator()(Mix_Music* music) const { Mix().FreeMusic(music); }

Audio::Audio(Assets& assets) : _assets(assets) {}

Audio::~Audio() { Close(); }

Audio::Opened Audio::OpenDevice() {
    // Any thread: touches nothing of an Audio, and takes SDL's error text on the thread that set it.
    Opened opened;
    const MixerLibrary& mix = Mix();
    if (!mix.error.empty()) {
        opened.problem = "no audio (" + mix.error + "); playing silently";
        return opened;
    }
    QuietenDriverMessages();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            opened.problem =
                std::string("no audio (SDL audio did not start: ") + SDL_GetError() + "); playing silently";
            return opened;
        }
        // Set only when the subsystem was started here, so that neither the failure path below nor
        // Close stops audio that something else had started.
        opened.ownsSubsystem = true;
    }
    // No decoder is started here: a clip's own is, when the first clip of its kind is loaded (NeedDecoderOf).
    if (mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        opened.problem = std::string("no audio (could not open the device: ") + Mix_GetError() + "); playing silently";
        // Undoes the steps above in reverse. The error text has been copied by now, so these calls
        // cannot change it.
        mix.Quit();
        if (opened.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened.ownsSubsystem = false;
    }
    return opened;
}

bool Audio::Open() {
    if (_open) return true;
    // With a background opening under way this waits for its result instead of opening a second
    // device. get() also empties the future, so the result is taken up once.
    return Adopt(_opening.valid() ? _opening.get() : OpenDevice());
}

void Audio::OpenInBackground() {
    // The flag is not cleared again, so after a failure or a Close only Open tries the device
    // anew.
    if (_open || _openingAsked) return;
    _openingAsked = true;
    if (!CanOpenOffThread()) {
        Open();
        return;
    }
    // The explicit launch policy matters: a deferred task would never report ready to the poll in
    // Update.
    _opening = std::async(std::launch::async, &Audio::OpenDevice);
}

// Installs what OpenDevice came to. On failure the object stays closed, and the playbacks carry on
// silently.
bool Audio::Adopt(Opened opened) {
    if (!opened.problem.empty()) {
        Log::Warning(opened.problem);
        return false;
    }
    _open = true;
    _ownsAudioSubsystem = opened.ownsSubsystem;
    // One slot for each channel the mixer really allocated. An owner of 0 means none, which works
    // because ids start at 1.
    _channelOwner.assign(static_cast<std::size_t>(Mix().AllocateChannels(FIRST_CHANNELS)), 0);
    Mix().VolumeMusic(MixerVolume(_musicVolume));
    // Clips looked up while silent were not loaded; look them up again now that they can be.
    _clips.clear();
    _tracks.clear();
    // What was asked for while the device opened and still plays: the loops and the music, heard from now on.
    std::vector<int> loops;
    for (const auto& [id, playback] : _playbacks) {
        // Picks loops that have started but have no place on the mixer. A clip that plays once and
        // began silently is left to end on an Update, rather than being heard late. The ids are
        // gathered first because Sound can erase entries of _playbacks.
        if (playback.started && playback.loop && playback.channel < 0 && !playback.streaming) loops.push_back(id);
    }
    for (int id : loops) {
        if (auto it = _playbacks.find(id); it != _playbacks.end()) Sound(id, it->second);
    }
    if (_music.running && !_music.mixing) {
        if (const Track* track = FindTrack(_music.name)) MixMusic(*track);
    }
    return true;
}

// Gives the device back but keeps the playbacks: loops run on silently and can be heard again
// after another Open, while clips that play once end on a later Update. Does nothing when no
// device is open, so the destructor may call it after an explicit Close.
void Audio::Close() {
    // A pending opening may hold a device already. Waiting for it and adopting it lets the steps
    // below release that device.
    if (_opening.valid()) Adopt(_opening.get());
    if (!_open) return;
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    // The channel numbers mean nothing once the mixer is closed; -1 makes Finished and Audible
    // treat these as silent playbacks.
    for (auto& [id, playback] : _playbacks) {
        playback.channel = -1;
        playback.streaming = false;
    }
    _streamOwner = 0;
    _music.mixing = false;
    // After the halts above, so that nothing still playing loses its data, and before CloseAudio,
    // while the mixer can still free it.
    _clips.clear();
    _tracks.clear();
    _channelOwner.clear();
    Mix().CloseAudio();
    Mix().Quit();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsAudioSubsystem = false;
    _open = false;
}

// Looks for the .ogg and .wav of a name below "sound/". An empty result is cached by FindLoaded,
// so the warning does not come with each Play.
std::optional<std::filesystem::path> Audio::SoundFile(const std::string& name) {
    std::string path = "sound/" + name;
    std::optional<std::filesystem::path> file = _assets.Resolve(path, SOUND_EXTENSIONS);
    if (!file && Assets::IsSafeName(path)) Log::Warning("missing sound \"" + name + "\" (" + path + ".ogg or .wav)");
    return file;
}

// The shared lookup behind FindClip and FindTrack, which differ in cache, loader and wording. The
// entry goes in before loading is tried, so a failure is remembered as found == false and not
// tried again until Adopt or Close empties the cache. Without a device a file that exists counts
// as found but has no data.
template <typename Entry, typename Load>
const Entry* Audio::FindLoaded(std::map<std::string, Entry>& cache, const std::string& name, const char* kind,
                               Load load) {
    auto [it, inserted] = cache.try_emplace(name);
    Entry& entry = it->second;
    if (inserted) {
        std::optional<std::filesystem::path> file = SoundFile(name);
        entry.found = file.has_value();
        if (file && _open) NeedDecoderOf(*file);
        std::error_code ec;
        if constexpr (std::is_same_v<Entry, Clip>) {
            // A file of exactly 262144 bytes is still decoded whole. When its size cannot be read,
            // file_size returns the largest value, and the clip counts as streamed.
            entry.streamed = file && std::filesystem::file_size(*file, ec) > STREAM_FROM_BYTES;
            if (entry.streamed && _open) {
                entry.stream.reset(Mix().LoadMUS(file->c_str()));
                if (!entry.stream) {
                    WarnUnloaded("could not open ", kind, *file);
                    entry.found = false;
                }
                return entry.found ? &entry : nullptr;
            }
        }
        if (file && _open) {
            entry.data.reset(load(file->c_str()));
            if (!entry.data) {
                WarnUnloaded("could not load ", kind, *file);
                entry.found = false;
            }
        }
    }
    return entry.found ? &entry : nullptr;
}

void Audio::NeedDecoderOf(const std::filesystem::path& file) {
    // WAV is SDL's own; the others are the mixer's optional decoders.
    if (file.extension() == ".ogg" && (Mix().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        // Only a warning: the load is still tried, and its own failure decides whether the clip
        // counts as found.
        Log::Warning(std::string("no Ogg decoder for ") + file.string() + ": " + Mix_GetError());
    }
}

const Audio::Clip* Audio::FindClip(const std::string& name) {
    return FindLoaded(_clips, name, "sound", [](const char* file) { return Mix().LoadWAV(file); });
}

const Audio::Track* Audio::FindTrack(const std::string& name) {
    return FindLoaded(_tracks, name, "music", [](const char* file) { return Mix().LoadMUS(file); });
}

void Audio::Update(float dt) {
    // A wait of zero seconds only polls, so a slow device holds up no frame.
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Adopt(_opening.get());
    }
    // The clock runs on while everything is paused; only the delays below stand still.
    _time += dt;
    _inUpdate = true;
    for (auto it = _playbacks.begin(); it != _playbacks.end();) {
        Playback& playback = it->second;
        if (!playback.started && !_paused) {
            playback.delay -= dt;
            // Through Sound this can erase another entry of the map, but not the one being
            // started, so the iterator stays valid.
            if (playback.delay <= 0) Start(it->first, playback);
        }
        if (Finished(playback)) {
            // Frees the channel or stream before the entry that names it is gone.
            Halt(playback);
            it = _playbacks.erase(it);
            continue;
        }
        // Set after the check above, so a silent clip started in this Update lasts until the next
        // one instead of ending in the same call.
        if (playback.started) playback.updatedSinceStart = true;
        ++it;
    }
    _inUpdate = false;
    if (_music.running) {
        bool paused = _music.heldByHand || _paused;
        // A track in the mixer ends when the mixer says so, and a paused one still counts as
        // playing there. A silent track ends here on the first Update after PlayMusic, unless it
        // loops or is paused.
        bool ended = _music.mixing ? Mix().PlayingMusic() == 0 : !paused && !_music.loop && _music.updatedSinceStart;
        if (ended) {
            _music = {};
        } else {
            _music.updatedSinceStart = true;
        }
    }
}

double Audio::NextStartIn() const {
    double next = std::numeric_limits<double>::infinity();
    // Update does not count delays down while all is paused, so no start is due.
    if (_paused) return next;
    for (const auto& [id, playback] : _playbacks) {
        if (!playback.started) next = std::min(next, std::max(0.0, static_cast<double>(playback.delay)));
    }
    return next;
}

int Audio::Play(const std::string& name, float volume, bool loop) { return PlayDelayed(name, 0, volume, loop); }

int Audio::PlayDelayed(const std::string& name, float seconds, float volume, bool loop) {
    // Looked up now even for a delayed clip: an unknown name is reported at once with -1, and the
    // loading is done before the clip is due.
    if (FindClip(name) == nullptr) return -1;
    int id = _nextId++;
    Playback& playback = _playbacks[id];
    playback.name = name;
    playback.volume = Clamp01(volume);
    playback.loop = loop;
    playback.delay = seconds;
    // Without a delay the clip starts inside this call and does not wait for an Update.
    if (seconds <= 0) Start(id, playback);
    return id;
}

void Audio::Start(int id, Playback& playback) {
    playback.started = true;
    // Silent clips end on the Update after the one they start in, or on the next one when started outside.
    playback.updatedSinceStart = !_inUpdate;
    // Recorded before the device is involved, so the history is the same with and without one.
    Record(playback.name, false, playback.loop, playback.volume);
    Sound(id, playback);
}

void Audio::Sound(int id, Playback& playback) {
    const Clip* clip = FindClip(playback.name);
    if (!_open || clip == nullptr) return;
    if (clip->streamed) {
        // The music channel plays one stream; a second long clip waits silent until it is free.
        if (!clip->stream || _music.mixing || _streamOwner != 0) return;
        if (Mix().PlayMusic(clip->stream.get(), playback.loop ? -1 : 0) != 0) {
            Log::Warning("could not play sound \"" + playback.name + "\": " + Mix_GetError());
            return;
        }
        // The channel takes on the clip's volume for now; Halt puts the music's own volume back.
        Mix().VolumeMusic(ChannelVolume(playback));
        playback.streaming = true;
        _streamOwner = id;
        // Needed for a clip that was paused while it waited, or that starts while everything is
        // paused: it is held from the beginning.
        ApplyPause(playback);
        return;
    }
    if (!clip->data) return;
    int channel = Mix().PlayChannel(-1, clip->data.get(), playback.loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        _channelOwner.resize(
            static_cast<std::size_t>(Mix().AllocateChannels(static_cast<int>(_channelOwner.size()) * 2)), 0);
        // Tried once more after the doubling, for example from 16 to 32 channels. If that fails as
        // well, the playback stays silent.
        channel = Mix().PlayChannel(-1, clip->data.get(), playback.loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("could not play sound \"" + playback.name + "\": " + Mix_GetError());
        return;
    }
    auto slot = static_cast<std::size_t>(channel);
    if (slot >= _channelOwner.size()) _channelOwner.resize(slot + 1, 0);
    // The mixer hands out only free channels, so a previous owner has finished; forget it.
    if (int previous = _channelOwner[slot]; previous != 0 && previous != id) _playbacks.erase(previous);
    // The channel number now stands for this playback. An older entry still holding it would
    // follow this sound's state in Finished, and its Halt would cut this sound off.
    _channelOwner[slot] = id;
    playback.channel = channel;
    Mix().Volume(channel, ChannelVolume(playback));
    ApplyPause(playback);
}

// The mixer decides for what it plays, and a paused channel still counts as playing there. A
// silent playback ends once an Update has passed, but not while it is paused or when it loops.
bool Audio::Finished(const Playback& playback) const {
    if (!playback.started) return false;
    if (playback.streaming) return Mix().PlayingMusic() == 0;
    if (playback.channel >= 0) return Mix().Playing(playback.channel) == 0;
    bool paused = playback.heldByHand || _paused;
    return !paused && !playback.loop && playback.updatedSinceStart;
}

// Takes a playback off the mixer and clears its owner entry; a silent one is left as it is. The
// playback itself stays in the map for the caller to erase.
void Audio::Halt(Playback& playback) {
    if (playback.streaming) {
        Mix().HaltMusic();
        playback.streaming = false;
        _streamOwner = 0;
        Mix().VolumeMusic(MixerVolume(_musicVolume));
        return;
    }
    if (playback.channel < 0) return;
    Mix().HaltChannel(playback.channel);
    _channelOwner[static_cast<std::size_t>(playback.channel)] = 0;
    playback.channel = -1;
}

void Audio::Stop(int id) {
    auto it = _playbacks.find(id);
    if (it == _playbacks.end()) return;
    Halt(it->second);
    _playbacks.erase(it);
}

void Audio::Pause(int id) {
    auto it = _playbacks.find(id);
    if (it == _playbacks.end()) return;
    it->second.heldByHand = true;
    ApplyPause(it->second);
}

void Audio::Resume(int id) {
    auto it = _playbacks.find(id);
    if (it == _playbacks.end()) return;
    it->second.heldByHand = false;
    ApplyPause(it->second);
}

bool Audio::IsPausedByHand(int id) const {
    auto it = _playbacks.find(id);
    return it != _playbacks.end() && it->second.heldByHand;
}

bool Audio::Audible(const Playback& playback) {
    // A silent playback lasts until Update collects it; a mixed one until the mixer is done with it.
    if (playback.streaming) return Mix().PlayingMusic() != 0;
    return playback.channel < 0 || Mix().Playing(playback.channel) != 0;
}

bool Audio::IsPlaying(int id) const {
    auto it = _playbacks.find(id);
    return it != _playbacks.end() && Audible(it->second);
}

int Audio::PlayingCount(const std::string& name) const {
    return static_cast<int>(std::count_if(_playbacks.begin(), _playbacks.end(), [&](const auto& entry) {
        return entry.second.name == name && Audible(entry.second);
    }));
}

// Either kind of pause is enough to hold a playback. So Resume(id) during a general pause stays
// silent, and the general Resume leaves clips paused by hand where they are.
void Audio::ApplyPause(const Playback& playback) const {
    if (playback.streaming) {
        if (playback.heldByHand || _paused) {
            Mix().PauseMusic();
        } else {
            Mix().ResumeMusic();
        }
        return;
    }
    if (playback.channel < 0) return;
    if (playback.heldByHand || _paused) {
        Mix().Pause(playback.channel);
    } else {
        Mix().Resume(playback.channel);
    }
}

bool Audio::PlayMusic(const std::string& name, bool loop) {
    // Looked up before anything is stopped, so an unknown name leaves the current music running.
    const Track* track = FindTrack(name);
    if (track == nullptr) return false;
    StopMusic();
    // The music channel is the track's now: a streamed clip on it ends.
    if (auto it = _playbacks.find(_streamOwner); it != _playbacks.end()) {
        // Done before MixMusic, because Halt stops the music channel and restores the music
        // volume; afterwards it would silence the new track.
        Halt(it->second);
        _playbacks.erase(it);
    }
    _music.name = name;
    _music.loop = loop;
    _music.running = true;
    // Set at once, unlike for a clip started inside Update, so without a device a track that does
    // not loop ends on the next Update.
    _music.updatedSinceStart = true;
    Record(name, true, loop, 1);
    MixMusic(*track);
    return true;
}

void Audio::MixMusic(const Track& track) {
    if (!_open || !track.data) return;
    if (Mix().PlayMusic(track.data.get(), _music.loop ? -1 : 0) == 0) {
        _music.mixing = true;
        // A track begun during a general pause must not be heard until Resume.
        ApplyMusicPause();
    } else {
        Log::Warning("could not play music \"" + _music.name + "\": " + Mix_GetError());
    }
}

void Audio::PauseMusic() {
    if (!_music.running) return;
    _music.heldByHand = true;
    ApplyMusicPause();
}

void Audio::ResumeMusic() {
    if (!_music.running) return;
    _music.heldByHand = false;
    ApplyMusicPause();
}

void Audio::StopMusic() {
    // Checked because the channel may be playing a streamed clip, which stopping the music must
    // not cut off.
    if (_music.mixing) Mix().HaltMusic();
    _music = {};
}

bool Audio::IsMusicPlaying() const { return _music.running && !_music.heldByHand && !_paused; }

void Audio::ApplyMusicPause() const {
    if (!_music.mixing) return;
    if (_music.heldByHand || _paused) {
        Mix().PauseMusic();
    } else {
        Mix().ResumeMusic();
    }
}

void Audio::StopAll() {
    for (auto& [id, playback] : _playbacks)
        Halt(playback);
    // Cleared after the loop, since Halt needs each entry to know which channel to free.
    _playbacks.clear();
    StopMusic();
}

void Audio::Pause() {
    _paused = true;
    for (const auto& [id, playback] : _playbacks)
        ApplyPause(playback);
    ApplyMusicPause();
}

void Audio::Resume() {
    _paused = false;
    for (const auto& [id, playback] : _playbacks)
        ApplyPause(playback);
    ApplyMusicPause();
}

// The clip's own volume times the master volume: 0.5 and 0.5 give 0.25, which is 32 of 128.
int Audio::ChannelVolume(const Playback& playback) const { return MixerVolume(playback.volume * _volume); }

void Audio::SetVolume(float volume) {
    _volume = Clamp01(volume);
    for (const auto& [id, playback] : _playbacks) {
        if (playback.channel >= 0) Mix().Volume(playback.channel, ChannelVolume(playback));
        if (playback.streaming) Mix().VolumeMusic(ChannelVolume(playback));
    }
}

void Audio::SetMusicVolume(float volume) {
    _musicVolume = Clamp01(volume);
    // While a streamed clip holds the channel the new value is only stored, as setting it would
    // change the clip's loudness; Halt applies it when the clip ends.
    if (_open && _streamOwner == 0) Mix().VolumeMusic(MixerVolume(_musicVolume));
}

bool Audio::WasPlayed(const std::string& name) const {
    return std::any_of(_history.begin(), _history.end(), [&](const AudioPlayRecord& r) { return r.name == name; });
}

void Audio::Record(const std::string& name, bool music, bool loop, float volume) {
    // Drops the oldest tenth in one go: at 10000 records 1000 go, so the costly shift of the rest
    // comes once in 1000 records and not with each new one.
    if (_history.size() >= MAX_HISTORY) _history.erase(_history.begin(), _history.begin() + MAX_HISTORY / 10);
    _history.push_back({name, _time, music, loop, volume});
}

} // namespace engine
