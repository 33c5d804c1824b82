/*
 * Checks what Audio tells its callers, mostly through getters and the play history, and demands
 * the same answers with a dummy device as with none. The fixture writes short silent WAV files
 * into a temporary directory, points SDL at a driver by environment variable and opens the device
 * before each case. Cases then move engine time forward with Update, sleeping where a real device
 * has to play along. The two tests at the end skip the fixture because they need control over
 * when, and whether, the device opens. SDL audio and its driver variable belong to the whole
 * process, so they are saved, restored and checked around the tests.
 */
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

using engine::Assets;
using engine::Audio;
using engine::Log;
using enginetest::TempDir;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// A silent 16-bit mono PCM WAV file of the given length.
std::string Wav(float seconds) {
    // At this rate 0.05 seconds becomes 1102 samples (1102.5 cut down), which makes 2204 bytes of
    // sound behind a 44-byte header.
    constexpr std::uint32_t RATE = 22050;
    auto samples = static_cast<std::uint32_t>(seconds * RATE);
    std::string bytes;
    // WAV numbers are little-endian, so the low byte goes out first whatever the byte order of the
    // machine.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xff);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then 2 bytes per sample.
    put32(36 + samples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(RATE);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // the rate and the single channel above.
    put32(RATE * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(samples * 2);
    bytes.append(samples * 2, '\0');
    return bytes;
}

enum class Device { Dummy, Unavailable };

// The name also becomes the suffix of the generated tests, where gtest accepts only letters,
// digits and underscores.
const char* NameOf(Device device) { return device == Device::Dummy ? "Dummy" : "Unavailable"; }
// gtest finds this by argument-dependent lookup and prints the name instead of raw bytes.
void PrintTo(Device device, std::ostream* os) { *os << NameOf(device); }

/// Each case runs with SDL's dummy audio device and with no device at all: what the game sees is the same.
class AudioTest : public testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        _dir.Write("sound/btn_click.wav", Wav(0.05f));
        _dir.Write("sound/bgk_music.wav", Wav(2.0f));
        _dir.Write("sound/jingle.wav", Wav(0.05f));
        // Once SDL audio is up in this process a bad driver name may no longer make opening fail,
        // so the case could not show what it is meant to.
        if (GetParam() == Device::Unavailable && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            GTEST_SKIP() << "SDL audio already runs in this process";
        }
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        const char* saved = std::getenv("SDL_AUDIODRIVER");
        _savedDriver = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        // Must come before Open, as SDL looks at the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", GetParam() == Device::Dummy ? "dummy" : "no-such-driver", 1);
        bool opened = _audio.Open();
        // A fatal failure in SetUp keeps the test body from running against a device in the wrong
        // state.
        ASSERT_EQ(opened, GetParam() == Device::Dummy);
        ASSERT_EQ(_audio.IsOpen(), opened);
    }
    void TearDown() override {
        // The device closes before the driver variable changes back.
        _audio.Close();
        // An empty optional means the variable was not set at all, so it is removed rather than
        // set to an empty string.
        if (_savedDriver) {
            setenv("SDL_AUDIODRIVER", _savedDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    /// Runs frames (in real time too, so the device really plays) until `done` or a few seconds passed.
    template <typename Condition> bool RunUntil(Condition done) {
        // Each pass moves engine time by about 16.7 ms but sleeps only 2 ms, so engine time can
        // run well ahead of real time. The three-second limit is measured on the steady clock, so
        // a condition that never comes true fails the test instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            _audio.Update(FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so the result says whether the condition holds now, not merely why the
        // loop ended.
        return done();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            _audio.Update(FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The order matters: Assets is built from the directory's path and Audio from the assets.
    // Destruction runs the other way, so neither loses what it was built on.
    TempDir _dir;
    Assets _assets{_dir.Path()};
    Audio _audio{_assets};
    std::optional<std::string> _savedDriver;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, testing::Values(Device::Dummy, Device::Unavailable),
                         [](const auto& info) { return NameOf(info.param); });

TEST_P(AudioTest, NothingIsPlayedUntilAsked) {
    RunFrames(3);
    EXPECT_TRUE(_audio.History().empty());
    EXPECT_FALSE(_audio.IsMusicPlaying());
    EXPECT_EQ(_audio.MusicName(), "");
    EXPECT_FALSE(_audio.WasPlayed("bgk_music"));
}

TEST_P(AudioTest, ClipsPlayUntilTheyEndAndLoopsUntilStopped) {
    RunFrames(2);
    int first = _audio.Play("btn_click");
    int second = _audio.Play("btn_click", 0.5f);
    int loop = _audio.Play("btn_click", 1, true);
    ASSERT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(_audio.IsPlaying(first));
    EXPECT_EQ(_audio.PlayingCount("btn_click"), 3);
    ASSERT_EQ(_audio.History().size(), 3u);
    EXPECT_EQ(_audio.History()[1].name, "btn_click");
    // History stamps a clip with the engine time added up by Update: two frames, about 0.033
    // seconds.
    EXPECT_FLOAT_EQ(_audio.History()[1].time, 2 * FRAME);
    EXPECT_FLOAT_EQ(_audio.History()[1].volume, 0.5f);
    EXPECT_FALSE(_audio.History()[1].music);
    EXPECT_TRUE(_audio.History()[2].loop);

    EXPECT_TRUE(RunUntil([&] { return !_audio.IsPlaying(first) && !_audio.IsPlaying(second); }));
    // Ten frames are about 0.17 seconds, longer than the 0.05 second clip, so a loop that ended
    // after one pass would be noticed here.
    RunFrames(10);
    EXPECT_TRUE(_audio.IsPlaying(loop));
    EXPECT_EQ(_audio.PlayingCount("btn_click"), 1);
    _audio.Stop(loop);
    EXPECT_FALSE(_audio.IsPlaying(loop));
    _audio.Stop(first); // an id that has ended is simply ignored
    EXPECT_EQ(_audio.PlayingCount("btn_click"), 0);
}

TEST_P(AudioTest, DelayedClipStartsWhenItsTimeComes) {
    int id = _audio.PlayDelayed("btn_click", 0.5f);
    // A waiting clip already counts as playing by its id, though History does not list it until it
    // starts.
    EXPECT_TRUE(_audio.IsPlaying(id));
    _audio.Update(0.3f);
    EXPECT_FALSE(_audio.WasPlayed("btn_click"));
    _audio.Update(0.3f);
    ASSERT_EQ(_audio.History().size(), 1u);
    // The stamp is the time of the Update that started the clip, 0.3 + 0.3, not the 0.5 at which
    // it was due.
    EXPECT_FLOAT_EQ(_audio.History()[0].time, 0.6f);

    int cancelled = _audio.PlayDelayed("btn_click", 0.2f);
    _audio.Stop(cancelled);
    // While the app is paused the delay does not run out.
    int held = _audio.PlayDelayed("btn_click", 0.2f);
    _audio.Pause();
    // One second would be far more than the 0.2 second delay if it counted.
    _audio.Update(1.0f);
    EXPECT_EQ(_audio.History().size(), 1u);
    _audio.Resume();
    _audio.Update(0.25f);
    // The first clip and the held one. The cancelled clip had the same delay and would have made
    // it three.
    EXPECT_EQ(_audio.History().size(), 2u);
    EXPECT_FALSE(_audio.IsPlaying(cancelled));
    EXPECT_TRUE(_audio.IsPlaying(held));
}

TEST_P(AudioTest, MusicPausesResumesAndStops) {
    ASSERT_TRUE(_audio.PlayMusic("bgk_music"));
    EXPECT_TRUE(_audio.IsMusicPlaying());
    EXPECT_EQ(_audio.MusicName(), "bgk_music");
    ASSERT_EQ(_audio.History().size(), 1u);
    EXPECT_TRUE(_audio.History()[0].music);
    RunFrames(5);
    EXPECT_TRUE(_audio.IsMusicPlaying());

    _audio.PauseMusic();
    EXPECT_FALSE(_audio.IsMusicPlaying());
    // Pausing keeps the track's name; stopping, further down, clears it.
    EXPECT_EQ(_audio.MusicName(), "bgk_music");
    _audio.ResumeMusic();
    EXPECT_TRUE(_audio.IsMusicPlaying());
    // Pausing the app and coming back does not resume music that was paused by hand.
    _audio.PauseMusic();
    _audio.Pause();
    _audio.Resume();
    EXPECT_FALSE(_audio.IsMusicPlaying());
    _audio.ResumeMusic();
    // The opposite case: music that was running when the app paused comes back with it.
    _audio.Pause();
    EXPECT_FALSE(_audio.IsMusicPlaying());
    _audio.Resume();
    EXPECT_TRUE(_audio.IsMusicPlaying());

    // A track that cannot be found leaves the current one in place.
    EXPECT_FALSE(_audio.PlayMusic("no_such_track"));
    EXPECT_EQ(_audio.MusicName(), "bgk_music");
    _audio.StopMusic();
    EXPECT_FALSE(_audio.IsMusicPlaying());
    EXPECT_EQ(_audio.MusicName(), "");

    // Played once instead of looping, so the music ends by itself and its name clears without
    // StopMusic.
    ASSERT_TRUE(_audio.PlayMusic("jingle", false));
    EXPECT_TRUE(RunUntil([&] { return !_audio.IsMusicPlaying(); }));
    EXPECT_EQ(_audio.MusicName(), "");
}

TEST_P(AudioTest, StopAllEndsClipsWaitingClipsAndMusic) {
    int loop = _audio.Play("btn_click", 1, true);
    int waiting = _audio.PlayDelayed("btn_click", 1);
    _audio.PlayMusic("bgk_music");
    _audio.StopAll();
    EXPECT_FALSE(_audio.IsPlaying(loop));
    EXPECT_FALSE(_audio.IsPlaying(waiting));
    EXPECT_FALSE(_audio.IsMusicPlaying());
    _audio.Update(2);
    // The loop and the music were recorded when asked for. The waiting clip adds nothing, although
    // two seconds have passed its one-second delay.
    EXPECT_EQ(_audio.History().size(), 2u);
}

TEST_P(AudioTest, UnknownAndUnsafeNamesPlayNothing) {
    std::size_t from = Log::Count();
    EXPECT_EQ(_audio.Play("no_such_clip"), -1);
    EXPECT_EQ(_audio.Play("no_such_clip"), -1);
    EXPECT_EQ(_audio.PlayDelayed("no_such_clip", 1), -1);
    // The path would lead back to a file that SetUp wrote, so the refusal is about the name and
    // not about a missing file.
    EXPECT_EQ(_audio.Play("../sound/btn_click"), -1);
    EXPECT_TRUE(_audio.History().empty());
    EXPECT_TRUE(Log::Contains("refused unsafe asset name \"sound/../sound/btn_click\"", from));
    std::vector<engine::LogLine> lines = Log::Lines();
    std::size_t warnings = 0;
    // New lines sit at the end, so the start is counted back from there: with 8 lines kept, 12
    // logged in all and 10 before the test, it begins at index 6.
    for (std::size_t i = lines.size() - (Log::Count() - from); i < lines.size(); ++i) {
        warnings += lines[i].text.find("missing sound \"no_such_clip\"") != std::string::npos;
    }
    // Three requests for the same missing clip give a single warning.
    EXPECT_EQ(warnings, 1u);
}

TEST_P(AudioTest, MoreClipsThanMixerChannelsAllPlay) {
    std::vector<int> ids;
    // SDL_mixer starts out with 8 channels, so forty loops need more to be allocated.
    for (int i = 0; i < 40; ++i)
        ids.push_back(_audio.Play("btn_click", 1, true));
    for (int id : ids)
        EXPECT_TRUE(_audio.IsPlaying(id));
    // Without a device there are no mixer channels to count, and only the ids can be checked.
    if (_audio.IsOpen()) {
        EXPECT_EQ(Mix_Playing(-1), 40);
    }
}

TEST(AudioDevice, WithoutOneThereIsOneWarningAndNothingFromTheSoundLibrary) {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL audio already runs in this process";
    TempDir dir;
    Assets assets(dir.Path());
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> savedDriver = saved ? std::optional<std::string>(saved) : std::nullopt;
    // The real driver of a Linux desktop: on a machine without a sound card it fails, and ALSA says so at length.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Emptied so that the count of warnings below covers this test alone.
    Log::Clear();
    Log::Flush(); // lines of earlier tests still held back for the echo are not this one's
    testing::internal::CaptureStderr();
    bool opened = false;
    {
        // Destroyed inside the capture, so whatever closing prints is caught too.
        Audio audio(assets);
        opened = audio.Open();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (savedDriver) {
        setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    // With a working sound card the device opens and no warning is due; only the check for ALSA
    // output applies.
    if (!opened) {
        EXPECT_EQ(Log::CountOf("no audio ("), 1u);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, the warning:\n" << err;
    }
}

TEST(AudioDevice, OpenedInTheBackgroundItTakesUpTheLoopsAndMusicAskedForMeanwhile) {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL audio already runs in this process";
    TempDir dir;
    dir.Write("sound/btn_click.wav", Wav(0.05f));
    dir.Write("sound/jingle.wav", Wav(0.5f));
    dir.Write("sound/bgk_music.wav", Wav(2.0f));
    Assets assets(dir.Path());
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> savedDriver = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        Log::Clear();
        Audio audio(assets);
        // Asked for before any device exists: the id and the music must be valid straight away and
        // stay so whether opening succeeds or fails.
        const int loop = audio.Play("btn_click", 1, true);
        audio.Play("jingle"); // over by the time it could be heard: not played late
        ASSERT_TRUE(audio.PlayMusic("bgk_music"));
        audio.OpenInBackground();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Ends on success, on the failure warning or after five seconds. Update runs on each pass,
        // as it would in a game loop.
        while (!audio.IsOpen() && Log::CountOf("no audio (") == 0 && std::chrono::steady_clock::now() < deadline) {
            audio.Update(FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 3; ++i) {
            audio.OpenInBackground(); // asked again (every frame): tried once
            audio.Update(FRAME);
        }
        EXPECT_EQ(audio.IsOpen(), c.opens);
        EXPECT_TRUE(audio.IsPlaying(loop));
        EXPECT_TRUE(audio.IsMusicPlaying());
        if (c.opens) {
            // SDL_mixer plays music apart from its channels, so Mix_Playing counts the loop alone.
            EXPECT_EQ(Mix_Playing(-1), 1) << "the loop on a channel, the clip that ended not";
            EXPECT_EQ(Mix_PlayingMusic(), 1);
        } else {
            EXPECT_EQ(Log::CountOf("no audio ("), 1u);
        }
    }
    if (savedDriver) {
        setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
