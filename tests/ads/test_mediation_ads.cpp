// Interstitial, rewarded video and banner through the mediation SDK stand-in: loading, retries, the music,
// the reward and the banner that stays hidden where a screen hid it.
#include "ads/AdsFixture.h"
#include "ads/MaxAdManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Button.h"
#include "sdk/MediationSdk.h"
#include "ui/Header.h"
#include "ui/SoundManager.h"

namespace {

class MediationTest : public adstest::AdsTest {
protected:
    MaxAdManager* max = nullptr;
    SoundManager* sound = nullptr;

    /// The world with music playing and the mediation manager started; loads take their settings' delay.
    void Start() {
        World();
        engine::Node* node = managers->CreateChild("SoundManager");
        // The node is switched off while its sound list is filled in, so the manager has the list
        // by the time it becomes active.
        node->SetActive(false);
        sound = node->AddComponent<SoundManager>();
        sound->soundInfos = {{"bgk_music", "bgk_music", SoundManager::SoundType::Music, true, 1}};
        node->SetActive(true);
        max = Add<MaxAdManager>("MaxAdManager");
        Frames(1);
    }
    [[nodiscard]] sdk::MediationSdk& Sdk() const { return *sdk::MediationSdk::Find(eng.get()); }
    // One paused looping source is enough. Entries without a source are skipped, and the answer is
    // also false when nothing loops at all.
    [[nodiscard]] bool MusicPaused() const {
        for (const auto& playing : sound->loopingSounds) {
            if (playing.Source() && playing.Source()->IsPaused()) return true;
        }
        return false;
    }
    // Returns nothing because ASSERT_NE needs a void function. It leaves only this helper, so the
    // test goes on after a missing button.
    void TapClose(const std::string& view) {
        engine::Node* close = OverlayNode(view + "/btn_close");
        ASSERT_NE(close, nullptr) << view;
        close->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(MediationTest, StartUpLoadsBothUnitsAndShowsTheBannerOnceLoaded) {
    Start();
    EXPECT_TRUE(max->ShownBanner) << "wanted from the moment the SDK's start is asked for";
    // Wanting the banner and seeing it are separate: the flag is set at once, but the banner
    // appears only when its load is done.
    EXPECT_FALSE(Visible("Banner"));
    Seconds(1);
    EXPECT_TRUE(engine::Log::Contains("MAX === On Sdk Initialized Event"));
    EXPECT_TRUE(max->IsRewardedMovieReady());
    EXPECT_TRUE(Sdk().IsInterstitialReady(max->AOSInterstitialAdUnitId));
    EXPECT_TRUE(Visible("Banner"));
    EXPECT_EQ(max->AOSRewardedAdUnitId, "b27d4e9f0a16c358") << "from AdvertisementData";
    EXPECT_EQ(max->MaxSdkKey.size(), 86u) << "from SdkSettingData";
    EXPECT_FALSE(engine::Log::Contains(max->MaxSdkKey)) << "the key is never logged";
}

TEST_F(MediationTest, AHiddenBannerIsHiddenAgainHalfASecondAfterAResume) {
    struct Case {
        const char* name;
        bool hiddenByAScreen;
    };
    for (const Case c : {Case{"hidden by a screen", true}, Case{"wanted", false}}) {
        Start();
        Seconds(1);
        // Hiding through Ads() also clears the manager's ShownBanner, which decides what happens
        // to the banner after a resume.
        if (c.hiddenByAScreen) Ads().HideBanner();
        EXPECT_EQ(Visible("Banner"), !c.hiddenByAScreen) << c.name;
        Lifecycle().Pause();
        Frames(1);
        Lifecycle().Resume();
        Frames(1);
        EXPECT_TRUE(Visible("Banner")) << c.name << ": the SDK brings its banner back on resume";
        // 0.45 seconds stop just short of the half second and the next 0.1 go past it, so the
        // delay is checked from both sides.
        Seconds(0.45);
        EXPECT_TRUE(Visible("Banner")) << c.name;
        Seconds(0.1);
        EXPECT_EQ(Visible("Banner"), !c.hiddenByAScreen) << c.name;
        EXPECT_EQ(max->ShownBanner, !c.hiddenByAScreen) << c.name;
    }
}

TEST_F(MediationTest, ABannerLoadedWhileUnwantedStaysHiddenUntilTheGameWantsItBack) {
    settings.banner.loadSeconds = 2;
    Start();
    Seconds(0.5);
    // The banner is hidden after half a second while its load still takes until two, so the loaded
    // event arrives when nobody wants the banner.
    Ads().HideBanner();
    Seconds(2);
    EXPECT_TRUE(engine::Log::Contains("MAX === On Banner Loaded Event"));
    EXPECT_TRUE(engine::Log::Contains("### Max === ShowBanner Return"));
    EXPECT_FALSE(Visible("Banner"));
    // The manager's own ShowBanner leaves early while the banner is unwanted. Only the call
    // through Ads() below makes it wanted again.
    max->ShowBanner();
    EXPECT_FALSE(Visible("Banner")) << "the manager's ShowBanner alone does not bring it back";
    Ads().ShowBanner();
    EXPECT_TRUE(Visible("Banner"));
}

TEST_F(MediationTest, TheLastRewardCallbackWinsAndRunsOnlyWhenTheVideoPlaysToTheEnd) {
    settings.rewardedSeconds = 2;
    Start();
    Seconds(1);
    std::vector<std::string> rewards;
    Ads().SetRewardCallback([&] { rewards.emplace_back("hint"); });
    // There is one callback and not a list: this replaces the one for "hint", which must not run.
    Ads().SetRewardCallback([&] { rewards.emplace_back("answer"); });
    ASSERT_TRUE(Ads().IsRewardedMovieReady());
    Ads().ShowRewardedAd();
    EXPECT_TRUE(Visible("Rewarded"));
    EXPECT_TRUE(MusicPaused());
    // The video lasts two seconds: at 1.9 nothing may have been granted, and at 2.1 the reward is
    // there, before the close button is touched.
    Seconds(1.9);
    EXPECT_TRUE(rewards.empty());
    Seconds(0.2);
    EXPECT_EQ(rewards, (std::vector<std::string>{"answer"}));
    EXPECT_FALSE(MusicPaused()) << "the reward unpauses the music";
    TapClose("Rewarded");
    Frames(2);
    EXPECT_FALSE(Visible("Rewarded"));
    EXPECT_EQ(rewards.size(), 1u) << "closing after the reward grants nothing more";

    Seconds(1);
    ASSERT_TRUE(Ads().IsRewardedMovieReady()) << "the next video loaded";
    Ads().ShowRewardedAd();
    Seconds(2.1);
    // The second video was shown without setting a callback and still ran the old one. A screen
    // that gives another reward has to set its own before it shows the video.
    EXPECT_EQ(rewards, (std::vector<std::string>{"answer", "answer"})) << "the callback is never cleared";
}

TEST_F(MediationTest, AVideoClosedBeforeItsEndGrantsNothingAndTheNextOneLoads) {
    Start();
    Seconds(1);
    int rewards = 0;
    Ads().SetRewardCallback([&] { ++rewards; });
    Ads().ShowRewardedAd();
    Seconds(1);
    EXPECT_TRUE(MusicPaused());
    TapClose("Rewarded");
    Frames(1);
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(rewards, 0);
    // Waits for the full length of the video, so a reward timer left running after the close would
    // show up here.
    Seconds(settings.rewardedSeconds);
    EXPECT_EQ(rewards, 0) << "the video's end no longer comes";
    EXPECT_TRUE(Ads().IsRewardedMovieReady());
    // One load came from the start and the second from closing the video, with no reward needed
    // for it.
    EXPECT_EQ(Sdk().LoadRequests(max->AOSRewardedAdUnitId), 2);
}

TEST_F(MediationTest, LoadFailuresRetryOnTheirOwnAfterTheirDelay) {
    struct Case {
        const char* name;
        // Pointers to members let both ad units go through the same steps: one picks the unit's
        // settings, the other its id in the manager.
        sdk::AdBehaviour sdk::StandInSettings::*unit;
        std::string MaxAdManager::*id;
        float retry;
        const char* failLog;
    };
    const Case cases[] = {
        {"interstitial", &sdk::StandInSettings::interstitial, &MaxAdManager::AOSInterstitialAdUnitId,
         MaxAdManager::INTERSTITIAL_RETRY_SECONDS,
         "MAX === On Interstitial Failed Event / adunitID = e81f3c05d9a2b746 / errorcode = 204"},
        {"rewarded", &sdk::StandInSettings::rewarded, &MaxAdManager::AOSRewardedAdUnitId,
         MaxAdManager::REWARDED_RETRY_SECONDS,
         "MAX === On Rewarded Ad Failed Event / adunitID = b27d4e9f0a16c358 / errorcode = 204"},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        // Settings are put back to their defaults so that the failures of one unit do not carry
        // over to the other.
        settings = {};
        (settings.*c.unit).failNext = 2;
        Start();
        // The retry delay counts from the failure and not from the start, so the timing below
        // begins at the first failure line.
        ASSERT_TRUE(eng->RunUntil([&] { return LogCount(c.failLog) == 1; }, 2)) << c.name;
        const std::string& unit = max->*c.id;
        EXPECT_EQ(Sdk().LoadRequests(unit), 1) << c.name;
        // Just before the delay ends there is still one request, and just after it there are two.
        Seconds(c.retry - 0.05);
        EXPECT_EQ(Sdk().LoadRequests(unit), 1) << c.name;
        Seconds(0.1);
        EXPECT_EQ(Sdk().LoadRequests(unit), 2) << c.name;
        // The extra second leaves room for the second load to fail and the third to finish. With
        // failNext at 2, the third is the first to be filled.
        Seconds(c.retry + 1);
        EXPECT_EQ(Sdk().LoadRequests(unit), 3) << c.name;
        EXPECT_TRUE(Sdk().IsInterstitialReady(unit)) << c.name << ": filled at the third load";
        EXPECT_EQ(LogCount(c.failLog), 2u) << c.name;
    }
}

TEST_F(MediationTest, OfflineNothingLoadsAndTheRetriesFillOnceTheNetworkIsBack) {
    World();
    // The network has to be off before the manager is added, or its first loads could still
    // succeed. That is why Start() is not used here.
    device->SetOffline(true);
    max = Add<MaxAdManager>("MaxAdManager");
    ASSERT_TRUE(eng->RunUntil([&] { return LogCount("MAX === On Rewarded Ad Failed Event") == 1; }, 2));
    EXPECT_TRUE(
        engine::Log::Contains("MAX === On Rewarded Ad Failed Event / adunitID = b27d4e9f0a16c358 / errorcode = -1009"));
    EXPECT_TRUE(engine::Log::Contains("MAX === On Banner Failed Event = -1009"));
    EXPECT_FALSE(Visible("Banner"));
    device->SetOffline(false);
    Seconds(MaxAdManager::REWARDED_RETRY_SECONDS + 1);
    EXPECT_TRUE(Ads().IsRewardedMovieReady());
    // The interstitial has its own delay, so it is given further time after the rewarded video is
    // ready.
    Seconds(MaxAdManager::INTERSTITIAL_RETRY_SECONDS);
    EXPECT_TRUE(Sdk().IsInterstitialReady(max->AOSInterstitialAdUnitId));
}

TEST_F(MediationTest, AnAdThatIsNotReadyOnlyLogs) {
    // With a fill of 0 no load brings an ad, so both show calls find nothing ready.
    settings.interstitial.fill = 0;
    settings.rewarded.fill = 0;
    Start();
    Seconds(1);
    Ads().ShowInterstitial();
    Ads().ShowRewardedAd();
    EXPECT_EQ(LogCount("Ad not ready"), 2u);
    EXPECT_FALSE(Visible("Interstitial"));
    EXPECT_FALSE(Visible("Rewarded"));
    // The music is paused for an ad that is really shown, not for the attempt.
    EXPECT_FALSE(MusicPaused());
}

TEST_F(MediationTest, AnInterstitialThatFailsToDisplayLoadsAgainTenSecondsLater) {
    // The load itself succeeds here and only the display fails. The used-up ad is replaced after
    // the retry delay, not at once.
    settings.interstitial.displayFails = true;
    Start();
    Seconds(1);
    Ads().ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(Visible("Interstitial"));
    EXPECT_EQ(Sdk().LoadRequests(max->AOSInterstitialAdUnitId), 1);
    Seconds(MaxAdManager::INTERSTITIAL_RETRY_SECONDS + 0.1);
    EXPECT_EQ(Sdk().LoadRequests(max->AOSInterstitialAdUnitId), 2);
}

TEST_F(MediationTest, TheInterstitialCounterIsSharedByTheHeaderAndTheResultScreens) {
    SetContent({2});
    // Every third call shows an ad, whichever screen makes it.
    RemoteStatus().InterstitialCount = 3;
    Start();
    GameManager* game = AddGame();
    auto* header = managers->CreateChild("Header")->AddComponent<Header>();
    Seconds(1);
    struct Step {
        const char* who;
        bool shows;
    };
    // The header and "next" bring the count to 1 and 2, and the second header makes 3 and shows.
    // It starts again at 0: retry, header and next make 3 and show again, and the last header is
    // back at 1.
    const Step steps[] = {{"header", false}, {"next", false}, {"header", true}, {"retry", false},
                          {"header", false}, {"next", true},  {"header", false}};
    int shown = 0;
    for (const Step& s : steps) {
        const std::string who = s.who;
        if (who == "header") header->OnPointerClickBtnList();
        if (who == "next") Ads().NextScreenShown(false, nullptr, false);
        if (who == "retry") Ads().RetryScreenShown(*header, nullptr, false, {});
        Frames(1);
        // Despite its name, shown counts the steps from 0, and only for the failure message.
        EXPECT_EQ(Visible("Interstitial"), s.shows) << "step " << shown << " " << s.who;
        if (Visible("Interstitial")) {
            EXPECT_EQ(game->InterstitialCount, 0);
            EXPECT_TRUE(MusicPaused());
            TapClose("Interstitial");
            Frames(1);
            EXPECT_FALSE(MusicPaused());
            // Without this wait the next due ad might not be loaded, and the step would only log
            // that it is not ready.
            Seconds(1); // the next one loads
        }
        ++shown;
    }
}

} // namespace
