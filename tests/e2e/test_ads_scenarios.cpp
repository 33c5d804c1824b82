// Whole-game scenarios of the ads and analytics: the rewarded video's retries, what a first launch reports,
// the standard edition's banner and reminders.
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/GameAds.h"
#include "content/RemoteDataManager.h"
#include "core/MilestoneServices.h"
#include "e2e/FrontFixture.h"
#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "engine/platform/AppLifecycle.h"
#include "sdk/SdkOverlay.h"

namespace {

class AdsScenario : public FrontTest {
protected:
    /// "service name-or-token" for each line of events.jsonl.
    [[nodiscard]] std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(data / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const nlohmann::json e = nlohmann::json::parse(line);
            out.push_back(e["service"].get<std::string>() + " " +
                          (e.contains("name") ? e["name"] : e["token"]).get<std::string>());
        }
        return out;
    }
    [[nodiscard]] std::size_t Count(const std::string& event) const {
        const std::vector<std::string> events = Events();
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
    /// Game times at which the first `n` lines containing text were written, from now on.
    std::vector<double> TimesOf(const std::string& text, std::size_t n, double limit) {
        std::vector<double> times;
        const std::size_t before = engine::Log::CountOf(text);
        while (times.size() < n) {
            if (!E().RunUntil([&] { return engine::Log::CountOf(text) > before + times.size(); }, limit)) break;
            times.push_back(Now());
        }
        return times;
    }
};

TEST_F(AdsScenario, RewardedVideosThatFailToLoadRetryEveryThreeSecondsAndOnceFilledRewardOnce) {
    sdk::StandInSettings sdk;
    sdk.rewarded.fill = 0;
    sdk.rewardedSeconds = 2;
    BootToTop({}, sdk);
    const std::string failed = "MAX === On Rewarded Ad Failed Event / adunitID = b27d4e9f0a16c358 / errorcode = 204";
    const std::vector<double> retries = TimesOf(failed, 3, 10);
    ASSERT_EQ(retries.size(), 3u);
    EXPECT_NEAR(retries[1] - retries[0], 3.5, 2 / 60.0) << "3 s to the retry, 0.5 s for the load";
    EXPECT_NEAR(retries[2] - retries[1], 3.5, 2 / 60.0);

    GameAds& ads = app->Ads();
    int rewards = 0;
    ads.SetRewardCallback([&] { ++rewards; });
    ads.ShowRewardedAd();
    EXPECT_TRUE(engine::Log::Contains("Ad not ready"));
    EXPECT_EQ(H().Find("SdkOverlay/Rewarded"), nullptr) << "no video on screen";

    STEP(H().SdkOption("rewarded.fill", "1"));
    STEP(H().UntilLog("MAX === On Rewarded Ad Loaded Event", 5));
    ASSERT_TRUE(ads.IsRewardedMovieReady());
    ads.ShowRewardedAd();
    STEP(H().ExpectVisible("SdkOverlay/Rewarded"));
    STEP(H().Wait(2.1));
    EXPECT_EQ(rewards, 1);
    STEP(H().Tap("SdkOverlay/Rewarded/btn_close"));
    STEP(H().Wait(1));
    EXPECT_EQ(rewards, 1) << "closing grants nothing more";
    EXPECT_TRUE(ads.IsRewardedMovieReady()) << "the next one is loaded";
}

TEST_F(AdsScenario, TheStandardEditionShowsItsBannerNoHouseAdAndRemindsOnPause) {
    BootToTop();
    STEP(H().Wait(1));
    STEP(H().ExpectVisible("SdkOverlay/Banner"));
    STEP(H().ExpectHidden("AdManager/AdCanvas/AdImage"));
    EXPECT_FALSE(engine::Log::Contains("AdRequestCompletedCallback")) << "no house-ad address: nothing asked";
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "event_analytics app_open");
    EXPECT_EQ(events[1], "event_analytics Top");

    STEP(H().Pause());
    const nlohmann::json reminders = nlohmann::json::parse(*engine::ReadFile(data / "notifications.json"));
    ASSERT_EQ(reminders["scheduled"].size(), 2u);
    EXPECT_EQ(reminders["scheduled"][0]["delay"], 259200);
    EXPECT_EQ(reminders["scheduled"][1]["title"], "Come Back!!");
    STEP(H().Resume());
    EXPECT_TRUE(nlohmann::json::parse(*engine::ReadFile(data / "notifications.json"))["scheduled"].empty());
}

/// The bundled content with its attribution milestones moved into the first stage, so that one stage
/// reaches every kind of milestone (install tracking at turn 3 as bundled).
std::string ContentWithMilestonesInStageOne(const enginetest::TempDir& dir) {
    nlohmann::json content =
        nlohmann::json::parse(*engine::ReadFile(engine::Assets::BundledRoot() / "content/standard.json"));
    content["status_android"]["adjust_stage_id_1"] = 1;
    content["status_android"]["adjust_stage_id_2"] = 2;
    return "file://" + dir.Write("content.json", content.dump()).string();
}

// The reports of the play loop made the way the screens make them (the stage list's "Play_", the clear
// screen's "Clear_", the next screen's milestones), through the game manager and the world's interfaces,
// with the turn numbers the game manager gave the sections.
TEST_F(AdsScenario, StageOnesReportsThroughTheGameManagerReachTheServicesOnceAcrossReplaysAndARestart) {
    engine::RunOptions options;
    options.content = ContentWithMilestonesInStageOne(data);
    auto playStageOne = [&] {
        GameManager& game = Game();
        const StageData& stage = RemoteDataManager::GetData(&E()).at(0);
        game.SendFirebaseLogEvent("Play_1_1");
        for (std::size_t i = 0; i < stage.Section.size(); ++i) {
            game.SendFirebaseLogEvent("Clear_1_" + std::to_string(i + 1));
            MilestoneServices* milestones = E().Part<MilestoneServices>();
            ASSERT_NE(milestones, nullptr);
            milestones->SendClearMilestones(stage.Section[i].TurnID);
        }
        STEP(H().Wait(0.5));
    };
    BootToTop(options);
    playStageOne();
    const std::vector<std::string> expected = {
        "event_analytics app_open",  "event_analytics Top",           "event_analytics app_open",
        "event_analytics Top",       "event_analytics Play_1_1",      "event_analytics Clear_1_1",
        "attribution k3v9qa",        "event_analytics Clear_1_2",     "attribution p7m2xd",
        "event_analytics Clear_1_3", "install_tracking level_start_3"};
    EXPECT_EQ(Events(), expected);

    playStageOne();
    Quit();
    BootToTop(options);
    playStageOne();
    for (const char* m : {"attribution k3v9qa", "attribution p7m2xd", "install_tracking level_start_3"})
        EXPECT_EQ(Count(m), 1u) << m << " after replays and a restart";
    EXPECT_EQ(Count("event_analytics Clear_1_2"), 3u);
    EXPECT_EQ(Pref("CPE_CLEAR_3"), 1);
}

TEST_F(AdsScenario, AFirstLaunchThatPlaysStageOneReportsEachMilestoneOnce) {
    engine::RunOptions options;
    options.content = ContentWithMilestonesInStageOne(data);
    BootToTop(options);
    const nlohmann::json content = nlohmann::json::parse(*engine::ReadFile(data / "content.json"));
    const nlohmann::json& stage = content["data"][0];

    // Plays every section of the first stage from the stage list, answering each at its answer's centre.
    auto playStageOne = [&] {
        Layers().ChangeLayer("StageSelectLayer", true);
        STEP(H().UntilLayer("StageSelectLayer", 5));
        STEP(H().Wait(1));
        STEP(H().Tap("ScrollView/Viewport/Content/0/Button"));
        for (const nlohmann::json& section : stage["section"]) {
            STEP(H().UntilLayer("PlayLayer", 5));
            STEP(H().UntilDialog("QuestionDialog", 8));
            // The question, and whatever the play screen asks on top of it (the review request), close with
            // their close controls.
            for (int i = 0; i < 4 && !UI().ShownDialogs().empty(); ++i) {
                STEP(H().Wait(0.6));
                STEP(H().Tap("btn_close"));
            }
            ASSERT_TRUE(E().RunUntil([&] { return Game().Flow().IsPlaying(); }, 2));
            STEP(H().TapIllust({section["answer_x"].get<float>(), section["answer_y"].get<float>()}));
            STEP(H().UntilLayer("ClearLayer", 3));
            // Long enough for a trap that is due to open and to let itself be closed.
            STEP(H().Wait(2.2));
            if (H().ExpectVisible("Trap/btn_close")) STEP(H().Tap("Trap/btn_close"));
            STEP(H().Tap("btn_next"));
            STEP(H().UntilLayer("NextLayer", 3));
            STEP(H().Wait(1));
            if (H().ExpectVisible("SdkOverlay/Interstitial")) STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Tap("btn_next"));
        }
        STEP(H().Wait(0.5));
    };

    playStageOne();
    const std::vector<std::string> events = Events();
    auto at = [&](const std::string& event) { return std::find(events.begin(), events.end(), event) - events.begin(); };
    EXPECT_LT(at("event_analytics Top"), at("event_analytics Play_1_1"));
    EXPECT_LT(at("event_analytics Play_1_1"), at("event_analytics Clear_1_1"));
    EXPECT_LT(at("event_analytics Clear_1_1"), at("attribution k3v9qa"));
    EXPECT_LT(at("event_analytics Clear_1_2"), at("attribution p7m2xd"));
    EXPECT_LT(at("event_analytics Clear_1_3"), at("install_tracking level_start_3"));
    const char* milestones[] = {"attribution k3v9qa", "attribution p7m2xd", "install_tracking level_start_3"};
    for (const char* m : milestones)
        EXPECT_EQ(Count(m), 1u) << m;
    EXPECT_EQ(Pref("CPE_CLEAR_3"), 1);
    EXPECT_EQ(Pref("ADJUST_CLEAR_1"), 1);
    EXPECT_EQ(Pref("ADJUST_CLEAR_2"), 1);

    playStageOne(); // the same sections again, from the stage list
    Quit();
    BootToTop(options);
    playStageOne(); // and after a restart
    for (const char* m : milestones)
        EXPECT_EQ(Count(m), 1u) << m << " after replays and a restart";
    EXPECT_EQ(Count("event_analytics Play_1_1"), 3u) << "the analytics events are not guarded";
}

} // namespace

// Under a full-screen ad the back key is the ad's: it closes the ad where its close control shows (a video
// so closed grants nothing) and otherwise does nothing; the screen behind never moves.
TEST_F(AdsScenario, TheBackKeyUnderAFullScreenAdBelongsToTheAd) {
    struct Case {
        const char* name;
        bool rewarded;
        bool closeShowing;
    };
    const Case cases[] = {
        {"interstitial", false, true},
        {"rewarded video before its end", true, true},
        {"interstitial whose close control is not up yet", false, false},
        {"rewarded video whose close control is not up yet", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::StandInSettings sdk;
        sdk.rewardedSeconds = 30;
        BootToTop({}, sdk);
        GameAds& ads = app->Ads();
        int rewards = 0;
        ads.SetRewardCallback([&] { ++rewards; });
        STEP(H().UntilLog(c.rewarded ? "MAX === On Rewarded Ad Loaded Event" : "MAX === On Interstitial Loaded Event",
                          5));
        Layers().SetLayer("StageSelectLayer");
        STEP(H().RunFrames(2));
        c.rewarded ? ads.ShowRewardedAd() : ads.ShowInterstitial();
        const std::string view = c.rewarded ? "SdkOverlay/Rewarded" : "SdkOverlay/Interstitial";
        STEP(H().ExpectVisible(view));
        if (!c.closeShowing) H().Find(view + "/btn_close")->SetActive(false);

        STEP(H().KeyBack());
        STEP(H().Wait(1));
        STEP(H().ExpectLayer("StageSelectLayer"));
        if (c.closeShowing) {
            EXPECT_EQ(H().Find(view), nullptr) << "the ad closed";
        } else {
            STEP(H().ExpectVisible(view));
        }
        EXPECT_EQ(rewards, 0);
        Quit();
    }
}

namespace {

/// The rectangle views of both rectangle SDKs on screen now.
int RectanglesOnScreen(const engine::Node& overlay) {
    int shown = 0;
    for (const auto& child : overlay.Children()) {
        const std::string& name = child->Name();
        if (child->ActiveSelf() && (name == "Rectangle" || name.ends_with("View"))) ++shown;
    }
    return shown;
}

} // namespace

// The miss screen's rectangle is up; the header reaches the settings and the case list from there.
TEST_F(AdsScenario, NoRectangleOfAResultScreenCoversTheHeadersSettingsOrTheListItLeadsTo) {
    for (const char* control : {"Header/btn_config", "Header/btn_list"}) {
        SCOPED_TRACE(control);
        BootToTop();
        RemoteDataManager::Content(E()).remoteData->StatusAndroid->RectangleOn = 1;
        RemoteDataManager::Content(E()).remoteData->StatusAndroid->TrapOn = 0;
        const engine::Node& overlay = *H().Find("SdkOverlay");
        STEP(H().Tap("btn_start"));
        STEP(H().Wait(0.3));
        STEP(H().Tap("OpeningLayer"));
        STEP(H().UntilLayer("PlayLayer", 2));
        STEP(H().UntilDialog("QuestionDialog", 6));
        STEP(H().Wait(0.6));
        STEP(H().Tap("btn_close"));
        STEP(H().Wait(0.6));
        STEP(H().TapIllust({700, 100}));
        STEP(H().UntilLayer("MissLayer", 3));
        STEP(H().Wait(1));
        ASSERT_EQ(RectanglesOnScreen(overlay), 1) << "the miss screen's rectangle";

        STEP(H().Tap(control));
        STEP(H().Wait(1.5));
        EXPECT_EQ(RectanglesOnScreen(overlay), 0);
        if (std::string(control) == "Header/btn_config") {
            STEP(H().ExpectDialog("ConfigDialog"));
            STEP(H().KeyBack());
            STEP(H().Wait(1));
            STEP(H().ExpectLayer("MissLayer"));
            EXPECT_EQ(RectanglesOnScreen(overlay), 1) << "back with the settings closed";
        } else {
            STEP(H().ExpectLayer("ListLayer"));
        }
        Quit();
    }
}
