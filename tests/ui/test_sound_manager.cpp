/*
 * Checks how the sound manager starts, counts and ends playbacks. Each playback has a player node,
 * a child named "sound_" plus the sound's name, and an entry in loopingSounds or playingSounds.
 * SetUp leaves one looping music playback running, so tests start from one looping entry and no
 * other.
 */
#include <gtest/gtest.h>

#include "ui/SoundManager.h"
#include "ui/UiFixture.h"

class SoundManagerTest : public UiFixture {
protected:
    SoundManager* sound = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        engine::Node* node = canvas->CreateChild("SoundManager");
        // The node stays inactive while soundInfos is filled, so that the component does not start
        // with an empty list.
        node->SetActive(false);
        sound = node->AddComponent<SoundManager>();
        sound->soundInfos = {
            {"bgk_music", "bgk_music", SoundManager::SoundType::Music, true, 0.8f},
            {"btn_click", "btn_click", SoundManager::SoundType::SoundEffect, false, 1},
        };
        node->SetActive(true);
        Frames(1); // Start: the looping music begins
    }
    int Players(const std::string& id) const {
        int n = 0;
        for (const auto& child : sound->GetNode()->Children()) {
            // Players waiting to be destroyed are not counted, so a test can check right after
            // Stop without running a frame.
            if (child->Name() == "sound_" + id && !child->IsPendingDestroy()) ++n;
        }
        return n;
    }
};

TEST_F(SoundManagerTest, MusicMarkedToStartLoopsFromTheFirstFrame) {
    EXPECT_EQ(sound->loopingSounds.size(), 1u);
    EXPECT_EQ(Players("bgk_music"), 1);
    EXPECT_TRUE(audio.WasPlayed("bgk_music"));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothingAndLogNothing) {
    sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, false);
    // Compared with the count before the call, since earlier steps may have logged lines.
    std::size_t lines = engine::Log::Count();
    audio.ClearHistory();
    sound->Play("btn_click");
    EXPECT_EQ(Players("btn_click"), 0);
    EXPECT_FALSE(audio.WasPlayed("btn_click"));
    EXPECT_EQ(engine::Log::Count(), lines);
}

TEST_F(SoundManagerTest, SwitchingMusicOnTwiceStartsTheLoopOnce) {
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    Frames(1);
    EXPECT_EQ(sound->loopingSounds.size(), 0u);
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, true);
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, true);
    EXPECT_EQ(sound->loopingSounds.size(), 1u);
}

TEST_F(SoundManagerTest, TwoQuickClicksGetTwoPlayersThatGoWhenDone) {
    sound->Play("btn_click");
    sound->Play("btn_click");
    EXPECT_EQ(Players("btn_click"), 2);
    // Longer than the click lasts, so the manager has to remove both players and their entries by
    // itself.
    Seconds(1);
    EXPECT_EQ(Players("btn_click"), 0);
    EXPECT_TRUE(sound->playingSounds.empty());
}

TEST_F(SoundManagerTest, StopEndsLoopingAndNonLoopingPlaybacksOfAName) {
    sound->Play("bgk_music"); // a second, non-looping playback beside the loop
    EXPECT_EQ(sound->playingSounds.size(), 1u);
    EXPECT_EQ(Players("bgk_music"), 2);
    // One call has to clear both lists, as the same name is in each.
    sound->Stop("bgk_music");
    EXPECT_TRUE(sound->playingSounds.empty());
    EXPECT_TRUE(sound->loopingSounds.empty());
    EXPECT_EQ(Players("bgk_music"), 0);
}

TEST_F(SoundManagerTest, AnUnknownNameLogsTheLineAndPlaysNothing) {
    sound->Play("no_such_sound");
    EXPECT_TRUE(engine::Log::Contains("[SoundManager] There is no Sound Info with the given id: no_such_sound"));
    EXPECT_EQ(Players("no_such_sound"), 0);
}

TEST_F(SoundManagerTest, TheSaveRecordHoldsBothSwitches) {
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, false);
    Utilities::JsonValue record = sound->Save();
    // The text is compared exactly, so key order counts too. The effects switch was never touched
    // and is saved as on.
    EXPECT_EQ(record.dump(), R"({"is_music_on":false,"is_sound_effects_on":true})");
}
