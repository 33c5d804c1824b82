// What reaches the three tracking services: the start-up events through the dependency check, and the
// milestones of cleared turns, each at most once per installation.
#include "ads/AdjustManager.h"
#include "ads/AdsFixture.h"
#include "ads/TenjinManager.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the tracking managers and the analytics calls through a small world, then checks what
// came out: Events() for what was sent, the log for how it got there, and prefs for the once-only
// markers. Most tests fill RemoteStatus() or settings first, then call Start(), since the managers
// come up with what they find there. Events and markers outlive a second Start(), which is how a
// test plays a relaunch on the same installation.
class AnalyticsTest : public adstest::AdsTest {
protected:
    // Builds a fresh world with both tracking managers and runs one frame before the test calls
    // them. A second call in the same test stands for the next launch: the world is new, but the
    // stored markers are kept.
    void Start() {
        World();
        Add<TenjinManager>("TenjinManager");
        Add<AdjustManager>("AdjustManager");
        Frames(1);
    }
};

// The app_open and Top pair is expected twice when the dependencies are available, once at once
// and once after the check. "missing" ends as Available too but gives only one pair, and "broken"
// gives none and logs the failed status.
TEST_F(AnalyticsTest, StartUpSendsTopOnceAtOnceAndOnceWhenTheDependenciesAreChecked) {
    struct Case {
        const char* dependencies;
        Lines events;
        GameAnalytics::DependencyStatus status; // after the check
        const char* errorLine;                  // "" for none
    };
    const Case cases[] = {
        {"available",
         {"event_analytics app_open", "event_analytics Top", "event_analytics app_open", "event_analytics Top"},
         GameAnalytics::DependencyStatus::Available,
         ""},
        {"missing",
         {"event_analytics app_open", "event_analytics Top"},
         GameAnalytics::DependencyStatus::Available,
         ""},
        {"broken",
         {},
         GameAnalytics::DependencyStatus::UnavailableInvalid,
         "Could not resolve all Firebase dependencies: UnavailableInvalid"},
    };
    for (const Case& c : cases) {
        // The cases share one directory and one log, so both are emptied here. Otherwise the
        // events of an earlier case would be counted again, and an earlier error line could
        // satisfy a later check.
        std::filesystem::remove(dir / "events.jsonl");
        engine::Log::Clear();
        settings = {};
        // Set answers with an empty string when it accepts the value, so a mistyped key or value
        // stops the test here instead of running the case on defaults.
        ASSERT_EQ(settings.Set("analytics.dependencies", c.dependencies), "");
        World();
        // The start-up events come from the game's own start, so this test adds the game and
        // leaves out the two tracking managers that Start() would add.
        AddGame();
        // The dependency check finishes some time after the start, so its status and the second
        // pair can only be read after a while.
        Seconds(1);
        EXPECT_EQ(Events(), c.events) << c.dependencies;
        EXPECT_EQ(Analytics().dependencyStatus(), c.status) << c.dependencies;
        // The first character of an empty string is the terminating zero, so cases without an
        // error line skip this check.
        if (*c.errorLine) {
            EXPECT_TRUE(engine::Log::Contains(c.errorLine)) << c.dependencies;
        }
        EXPECT_TRUE(engine::Log::Contains("[GameAnalyticsSdk] initialised"));
    }
}

// Sets the install milestone at turn 12 and the attribution milestones at turns 5 and 12, so turn
// 12 has one of each and turn 5 only an attribution event.
TEST_F(AnalyticsTest, EachMilestoneIsSentOncePerInstallationEvenAcrossRestarts) {
    Status& s = RemoteStatus();
    s.TenjinStageId = 12;
    s.AdjustStageId1st = 5;
    s.AdjustEventToken1st = "k3v9qa";
    s.AdjustEventString1st = "clear_turn_5";
    s.AdjustStageId2nd = 12;
    s.AdjustEventToken2nd = "p7m2xd";
    s.AdjustEventString2nd = "clear_turn_12";
    Start();
    // Turn 4 matches nothing, 5 sends the first attribution event, and 12 sends the install event
    // followed by the second attribution event. The repeated 5 and 12 find their markers and add
    // nothing, which leaves three events in that order.
    for (int turn : {4, 5, 12, 5, 12})
        Analytics().SendClearMilestones(turn);
    const Lines sent = {"attribution k3v9qa", "install_tracking level_start_12", "attribution p7m2xd"};
    EXPECT_EQ(Events(), sent);
    // A marker's key is a prefix for the service plus the turn number, so the two services keep
    // separate markers for turn 12.
    EXPECT_EQ(prefs->GetInt("CPE_CLEAR_12"), 1);
    EXPECT_EQ(prefs->GetInt("ADJUST_CLEAR_5"), 1);
    EXPECT_EQ(prefs->GetInt("ADJUST_CLEAR_12"), 1);
    // Turn 5 was cleared twice but is not the install milestone, so it must leave no install
    // marker behind.
    EXPECT_FALSE(prefs->HasKey("CPE_CLEAR_5"));
    EXPECT_EQ(LogCount("### Tenjin Sended = CPE_CLEAR_12"), 1u);
    EXPECT_EQ(LogCount("### Adjust Token = k3v9qa"), 1u);
    EXPECT_EQ(LogCount("### Adjust String = clear_turn_5"), 1u);
    // This line and the next are logged on each of the five calls, milestone or not, while the
    // lines above appear only when something is sent.
    EXPECT_EQ(LogCount("### Tenjin Ready"), 5u);
    EXPECT_EQ(LogCount("### Adjust Done"), 5u);

    Start(); // the next launch, same installation
    for (int turn : {5, 12})
        Analytics().SendClearMilestones(turn);
    // The install milestone can also be asked for directly. It goes by the same marker, so turn 12
    // stays sent on this path too.
    Analytics().SendInstallMilestone(12);
    // The event record still holds the first launch's events, so equality with the old list shows
    // that the second launch added none.
    EXPECT_EQ(Events(), sent);
}

// The attribution marker is keyed by the turn and not by the slot. With both slots on turn 7, the
// first one sets ADJUST_CLEAR_7 and the second then finds it set, even within the same call.
TEST_F(AnalyticsTest, BothAttributionIdsOnOneTurnSendOnlyTheFirst) {
    Status& s = RemoteStatus();
    s.AdjustStageId1st = 7;
    s.AdjustStageId2nd = 7;
    s.AdjustEventToken1st = "first1";
    s.AdjustEventToken2nd = "second";
    Start();
    Analytics().SendClearMilestones(7);
    // The second call shows that the skipped event is not caught up later either.
    Analytics().SendClearMilestones(7);
    EXPECT_EQ(Events(), (Lines{"attribution first1"}));
    EXPECT_EQ(prefs->GetInt("ADJUST_CLEAR_7"), 1);
}

// SendInstallMilestone is called by itself here: turn 2 does not match, the first 3 sends, and the
// second 3 is stopped by the marker.
TEST_F(AnalyticsTest, TheCushionSendsTheInstallMilestoneAloneWithoutItsFrame) {
    RemoteStatus().TenjinStageId = 3;
    Start();
    Analytics().SendInstallMilestone(2);
    Analytics().SendInstallMilestone(3);
    Analytics().SendInstallMilestone(3);
    EXPECT_EQ(Events(), (Lines{"install_tracking level_start_3"}));
    // The "Ready" line belongs to SendClearMilestones, so a direct call must not log it.
    EXPECT_EQ(LogCount("### Tenjin Ready"), 0u);
    // Both calls with turn 3 log the match although only one sends, so the turn is compared before
    // the marker is looked at.
    EXPECT_EQ(LogCount("### Tenjin Same ID"), 2u);
}

TEST_F(AnalyticsTest, AFailedAttributionEventIsNotSentAgain) {
    RemoteStatus().AdjustStageId1st = 2;
    RemoteStatus().AdjustEventToken1st = "abc123";
    settings.attributionFails = true;
    Start();
    Analytics().SendClearMilestones(2);
    // The outcome of an attribution event is reported some time after the call, so the frames have
    // to run before the log is read.
    Seconds(1);
    EXPECT_TRUE(engine::Log::Contains("AdjustManager Event tracking failed!"));
    EXPECT_TRUE(engine::Log::Contains("AdjustManager = WillRetry: False"));
    EXPECT_TRUE(engine::Log::Contains("AdjustManager Session tracking failed!"));
    EXPECT_TRUE(Events().empty());
    // Nothing is tried again: the token line below stays at one, so a failed event is lost for
    // this installation.
    Analytics().SendClearMilestones(2);
    EXPECT_EQ(LogCount("### Adjust Token = abc123"), 1u) << "the marker is set whatever the outcome";
}

// The lines of each report, in order: what a support engineer reads back from a player's log.
TEST_F(AnalyticsTest, TrackingReportsLogTheirFieldsInOrder) {
    struct Case {
        bool fails;
        int turn; // a turn of its own: each milestone goes once per installation
        Lines lines;
    };
    const Case cases[] = {
        {false,
         2,
         {"AdjustManager Session tracked successfully!", "AdjustManager = Message: session tracked",
          "AdjustManager Event tracked successfully!", "AdjustManager = Message: event tracked",
          "AdjustManager = EventToken: abc123"}},
        {true,
         3,
         {"AdjustManager Session tracking failed!", "AdjustManager = Message: session failed",
          "AdjustManager = WillRetry: True", "AdjustManager Event tracking failed!",
          "AdjustManager = Message: event failed", "AdjustManager = EventToken: abc123",
          "AdjustManager = WillRetry: False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails ? "failing" : "succeeding");
        engine::Log::Clear();
        RemoteStatus().AdjustStageId1st = c.turn;
        RemoteStatus().AdjustEventToken1st = "abc123";
        // This has to be set before Start(), because the session is tracked at start-up and its
        // report must fail along with the event's.
        settings.attributionFails = c.fails;
        Start();
        Seconds(1); // the session's report first
        Analytics().SendClearMilestones(c.turn);
        Seconds(1);
        Lines seen;
        for (const engine::LogLine& line : engine::Log::Lines()) {
            // Only the report lines are kept, picked by their beginnings, so other log lines may
            // come in between without breaking the order check. CallbackId is not in this list and
            // is counted separately below.
            const bool report = line.text.starts_with("AdjustManager Session") ||
                                line.text.starts_with("AdjustManager Event") ||
                                line.text.starts_with("AdjustManager = Message") ||
                                line.text.starts_with("AdjustManager = EventToken") ||
                                line.text.starts_with("AdjustManager = WillRetry");
            if (report) seen.push_back(line.text);
        }
        EXPECT_EQ(seen, c.lines);
        EXPECT_EQ(LogCount("AdjustManager = CallbackId: "), 0u) << "an empty field is left out";
    }
}

TEST_F(AnalyticsTest, TheAttributionSdkStartsInItsEnvironmentAndNoKeyIsLogged) {
    Start();
    Seconds(1);
    EXPECT_TRUE(engine::Log::Contains("AdjustManager AdjustEnvironment = sandbox"));
    EXPECT_TRUE(engine::Log::Contains("[Attribution]i: started in the sandbox environment"));
    EXPECT_TRUE(engine::Log::Contains("AdjustManager Session tracked successfully!"));
    EXPECT_TRUE(engine::Log::Contains("AdjustManager Attribution changed!"));
    EXPECT_TRUE(engine::Log::Contains("Tenjin Instance  = InstallTracker#1"));
    const AdjustManager* adjust = AdjustManager::Find(eng.get());
    // The length is checked before the search because an empty token would be found at the start
    // of every line, and the loop would then fail for the wrong reason.
    ASSERT_EQ(adjust->AndroidAppToken.size(), 12u);
    for (const engine::LogLine& line : engine::Log::Lines()) {
        EXPECT_EQ(line.text.find(adjust->AndroidAppToken), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("SY4MV79WVA4E4FBDDWQSRM3NAGM3TD7I"), std::string::npos) << line.text;
    }
    Lifecycle().Pause();
    Lifecycle().Resume();
    // One connection comes from the start and one from the resume. The log is not cleared in
    // between, so both are counted.
    EXPECT_EQ(LogCount("[InstallTrackingSdk] InstallTracker#1 connected"), 2u) << "again on every resume";
}

} // namespace

// A kill right after a milestone is sent must not send it again at the next start: when the event is in the
// file, its once-only marker is already on disk, even with the store written on its own thread as the app has it.
TEST_F(AnalyticsTest, AMilestonesMarkerIsOnDiskWhenItsEventIsSent) {
    Status& s = RemoteStatus();
    s.TenjinStageId = 4;
    s.AdjustStageId1st = 4;
    s.AdjustEventToken1st = "t4ken1";
    Start();
    // From here on the store is written on its own thread, so a marker that was merely set could
    // still be waiting to be written when the event goes out.
    prefs->WriteInBackground();
    Analytics().SendClearMilestones(4);
    // The file is read straight after the call, with no frame in between, so the markers must have
    // reached the disk before SendClearMilestones returned.
    const std::string onDisk = engine::ReadFile(dir / "prefs.json").value_or("");
    EXPECT_EQ(Events(), (Lines{"install_tracking level_start_4", "attribution t4ken1"}));
    EXPECT_NE(onDisk.find("\"CPE_CLEAR_4\": 1"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("\"ADJUST_CLEAR_4\": 1"), std::string::npos) << onDisk;
}
