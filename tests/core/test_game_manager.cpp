/*
 * Runs the game manager and the save manager on a virtual clock and checks start-up, content
 * polling, dialogs, saving and the press counters. The fixture provides a recorder in place of the
 * subsystems, so hook calls land in one ordered list and dialogs in another, with their time. A
 * typical test puts content in memory, marks it done, adds the game manager and runs a frame,
 * because the manager starts on that frame. Saved state is checked through the files and
 * preferences in a temporary folder.
 */
#include <cmath>

#include "core/CoreFixture.h"
#include "core/GameManager.h"
#include "core/MilestoneServices.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/base/AtomicFile.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "ui/UIManager.h"
#include "ui/UiScreenServices.h"

using coretest::CoreTest;
using Json = Utilities::JsonValue;

namespace {

// A record with fixed values, so that a test can compare the start of the save file as exact text.
class SoundRecord : public ISaveable {
public:
    [[nodiscard]] std::string SaveId() const override { return "sound_manager"; }
    [[nodiscard]] Json Save() override { return Json{{"is_music_on", true}, {"is_sound_effects_on", true}}; }
};

struct DialogShown {
    std::string name;
    float dispTime;
    double at;
};

} // namespace

/// A manager used only here, to see the singleton base on its own.
class ProbeManager : public SingletonComponent<ProbeManager> {
public:
    int awakenings = 0;

protected:
    void AwakeSingleton() override { ++awakenings; }
};

/// A running engine on the virtual clock with the save and game managers in its scene; every hook the
/// game manager calls is recorded.
class GameManagerTest : public CoreTest {
protected:
    SoundRecord sound; // outlives the engine: the save manager asks it for a record while the scene goes
    // One list for the hooks of four services, so a test can check the order of calls between
    // subsystems as well as within one.
    std::vector<std::string> calls;
    std::vector<DialogShown> dialogs;
    engine::Node* managers = engine.Scene().CreateChild("Managers");
    SaveManager* saves = nullptr;
    GameManager* game = nullptr;

    /// Every call the game manager makes up into the subsystems, as a line.
    struct Recorder : ScreenServices, ParticleServices, AdServices, MilestoneServices {
        GameManagerTest& test;
        explicit Recorder(GameManagerTest& t) : test(t) {}
        void Call(const char* name) { test.calls.emplace_back(name); }
        void InitializeModelManager() override { Call("ModelManager.Initialize"); }
        void InitializeUIManager() override { Call("UIManager.Initialize"); }
        void InitializeLayerManager() override { Call("LayerManager.Initialize"); }
        void ModelManagerUpdateTask() override { Call("ModelManager.UpdateTask"); }
        void ShowNoAniDialog(const std::string& name, float dispTime) override {
            test.dialogs.push_back({name, dispTime, test.engine.GetClock().Time()});
        }
        void PlaySound(const std::string& s) override { test.calls.push_back("sound " + s); }
        void InitializeParticleManager() override { Call("ParticleManager.Initialize"); }
        void ParticleManagerUpdateTask() override { Call("ParticleManager.UpdateTask"); }
        void InitializeGameAnalytics() override { Call("GameAnalytics.Initialize"); }
        void LoadHouseAdCodes() override { Call("QZADCodeManager.LoadQZAD"); }
        void OpenMediationDebugger() override { Call("MediationDebugger"); }
        void StartEventAnalytics() override { Call("EventAnalytics.Start"); }
        // Slots count from 1 to 3, and the empty entry fills index 0. A number outside the array
        // would read past its end.
        void SetupRectangleSlot(int slot) override {
            static constexpr const char* NAMES[] = {"", "Rectangle1st.Setup", "Rectangle2nd.Setup",
                                                    "Rectangle3rd.Setup"};
            Call(NAMES[slot]);
        }
        void SetupAdgSlot() override { Call("Adg.Setup"); }
        void LogAnalyticsEvent(const std::string& e) override { test.calls.push_back("event " + e); }
        // Does nothing, like the other empty hooks here, so these milestones leave no trace in the
        // recorded calls. SendInstallEvent is the milestone hook that does get recorded.
        void SendClearMilestones(int) override {}
        void SendInstallMilestone(int) override {}
        void SendInstallEvent(int turn) override { test.calls.push_back("install event " + std::to_string(turn)); }
        void SendAttributionEvent(bool) override {}
    };
    Recorder recorder{*this};

    // The services have to be provided before a component starts and calls them. The sound record
    // is registered before a test can add the game manager, which puts it first in the save file.
    GameManagerTest() {
        engine.Provide<ScreenServices>(&recorder);
        engine.Provide<ParticleServices>(&recorder);
        engine.Provide<AdServices>(&recorder);
        engine.Provide<MilestoneServices>(&recorder);
        saves = managers->AddComponent<SaveManager>();
        saves->Register(sound); // the sound manager registers when it is created
    }
    // Derived members are destroyed before those of the base, where the engine lives. Resetting
    // the engine here takes the scene down while the sound record, the recorder and its lists
    // still exist.
    ~GameManagerTest() override { world.reset(); }

    /// Only the ui layer's own wiring, as the app provides it.
    void UseTheBuildsScreenServices() {
        // A null pointer withdraws the recorder, so the game manager runs without these
        // subsystems, while the milestone hooks stay with the recorder. Call this before the frame
        // that starts the game manager.
        engine.Provide<ParticleServices>(nullptr);
        engine.Provide<AdServices>(nullptr);
        engine.Provide<ScreenServices>(&engine.Own<UiScreenServices>(engine));
    }

    /// Adds the game manager; it starts on the next frame.
    GameManager* AddGame() {
        game = managers->AddComponent<GameManager>();
        return game;
    }

    [[nodiscard]] double Now() { return engine.GetClock().Time(); }
};

// Polls come one second apart, the first on the manager's first frame, so poll n falls n - 1
// seconds after the start. For poll 8 the content appears after 6.5 seconds, between the polls at
// 6 and 7, and has to be loaded at 7 with 7 failed polls counted. Poll 11 is the last one that can
// still succeed.
TEST_F(GameManagerTest, ContentArrivingAtAPollIsLoadedThenAndNoOfflineDialogShows) {
    const struct {
        int poll; // the poll that first finds the content
    } cases[] = {{1}, {8}, {11}};
    for (const auto& c : cases) {
        content.Reset();
        dialogs.clear();
        if (game) managers->RemoveComponent(game);
        AddGame();
        const bool atOnce = c.poll == 1;
        if (atOnce) {
            SetContent({2, 2});
            RemoteDataManager::Content(engine).done = true;
        }
        engine.RunFrame();
        const double start = Now();
        if (!atOnce) {
            engine.RunFor(c.poll - 1.5);
            EXPECT_FALSE(game->LoadDone) << "poll " << c.poll;
            SetContent({2, 2});
            RemoteDataManager::Content(engine).done = true;
        }
        ASSERT_TRUE(engine.RunUntil([&] { return game->LoadDone; }, 3)) << "poll " << c.poll;
        // Loaded at the poll c.poll, (c.poll - 1) seconds after the first one.
        EXPECT_NEAR(Now() - start, c.poll - 1, 1.5 / 60) << "poll " << c.poll;
        EXPECT_EQ(game->GetRemoteCount(), c.poll - 1);
        // Twelve seconds is longer than the ten that lead to the dialog, so a polling chain that
        // was still running would show itself here.
        engine.RunFor(12);
        EXPECT_TRUE(dialogs.empty()) << "poll " << c.poll;
    }
}

// The polls at 0 to 9 seconds find nothing and count up to 10. The one at 10 seconds gives up and
// hands over to the dialog, after which the count is back at 0. The checks at 9.9 and 10.1 seconds
// sit on either side of that moment.
TEST_F(GameManagerTest, NoContentHandsOverToTheOfflineDialogOnTheEleventhPoll) {
    AddGame();
    engine.RunFrame();
    const double start = Now();
    engine.RunFor(9.9);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(game->GetRemoteCount(), 10);
    engine.RunFor(0.2);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "OffLineDialog");
    EXPECT_FLOAT_EQ(dialogs[0].dispTime, 0.1f);
    EXPECT_NEAR(dialogs[0].at - start, 10.001, 1.5 / 60);

    // Polling has stopped: nothing more happens until the dialog is closed.
    engine.RunFor(15);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(game->GetRemoteCount(), 0);
    EXPECT_FALSE(game->LoadDone);

    // Closing it fetches again and polls a second later; by then the network is back.
    game->GetRemoteData();
    game->GetRemoteData(); // a second tap must not start a second polling chain
    SetContent({1, 1, 1});
    RemoteDataManager::Content(engine).done = true;
    const double retry = Now();
    ASSERT_TRUE(engine.RunUntil([&] { return game->LoadDone; }, 3));
    // A retry waits one second before its first poll, unlike the start, where the first poll comes
    // at once.
    EXPECT_NEAR(Now() - retry, 1.0, 1.5 / 60);
    // Gives a second chain, had one been started, time to load again. The single log line about
    // new save data shows that it did not.
    engine.RunFor(2);
    EXPECT_EQ(game->levelSaveDataList.size(), 3u);
    EXPECT_EQ(engine::Log::CountOf("セーブデータを作成"), 1u);
}

// Turn numbers run on from one stage to the next: with 4, 2 and 5 sections, stage 0 ends at 4,
// stage 1 takes 5 and 6, and stage 2 runs from 7 to 11. The 99 put into stage 1 beforehand has to
// be overwritten with 5.
TEST_F(GameManagerTest, SectionsAreNumberedAcrossStages) {
    SetContent({4, 2, 5});
    (*RemoteDataManager::NumberedStages(engine))[1].Section[0].TurnID = 99; // whatever a document said
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    ASSERT_TRUE(game->LoadDone);
    const std::vector<std::vector<int>> expected = {{1, 2, 3, 4}, {5, 6}, {7, 8, 9, 10, 11}};
    for (std::size_t s = 0; s < expected.size(); ++s) {
        std::vector<int> turns;
        for (const Section& section : RemoteDataManager::GetData(&engine)[s].Section)
            turns.push_back(section.TurnID);
        EXPECT_EQ(turns, expected[s]) << "stage " << s;
    }
    EXPECT_EQ(engine::Log::CountOf("### Set Turn ID = "), 11u);
    EXPECT_TRUE(engine::Log::Contains("### Set Turn ID = 11"));
    EXPECT_EQ(game->ShindanResult, (std::vector<std::int32_t>{0, 0, 0}));
}

// Slots 1 and 3 are set up because the content gives each of them a ratio, and either of the two
// kinds of ratio is enough. Slot 2 and ADG are given none here and are skipped.
TEST_F(GameManagerTest, StartUpRunsItsStepsInOrder) {
    SetContent({2, 2});
    RemoteDataManager::Content(engine).remoteData->StatusAndroid->AdmobRatio1 = 50;
    RemoteDataManager::Content(engine).remoteData->StatusAndroid->TrapAdmobRatio3 = 10;
    RemoteDataManager::Content(engine).done = true;
    AddGame()->OnMaxDebugMode = true;
    engine.RunFrame();
    const std::vector<std::string> startUp = {
        "ModelManager.Initialize", "UIManager.Initialize", "LayerManager.Initialize", "ParticleManager.Initialize",
        "GameAnalytics.Initialize", "Rectangle1st.Setup", "Rectangle3rd.Setup", "QZADCodeManager.LoadQZAD",
        "MediationDebugger", "EventAnalytics.Start", "event app_open", "event Top",
        // The first frame's tasks, in name order.
        "ModelManager.UpdateTask", "ParticleManager.UpdateTask"};
    EXPECT_EQ(calls, startUp);
    EXPECT_TRUE(engine::Log::Contains("### Admob Setup Rectangle 1st GameManager"));
    EXPECT_TRUE(engine::Log::Contains("### Admob Setup Rectangle 3rd GameManager"));
    EXPECT_FALSE(engine::Log::Contains("### Admob Setup Rectangle 2nd GameManager"));
    EXPECT_FALSE(engine::Log::Contains("### ADG Setup Rectangle GameManager"));
    EXPECT_TRUE(engine::Log::Contains("### Firebase Analytics Log Event : Top ###"));
    EXPECT_EQ(saves->Saveables(), (std::vector<std::string>{"sound_manager", "game_manager"}));
    EXPECT_EQ(device->TargetFrameRate(), 60);
    EXPECT_EQ(device->Orientation(), engine::ScreenOrientation::Portrait);

    // The second frame has to show the two tasks alone, because the start-up steps belong to the
    // first frame.
    calls.clear();
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"ModelManager.UpdateTask", "ParticleManager.UpdateTask"}));
}

// The preferences are wiped for each case. Without the flag, the start sets it and switches sound
// on; with it, the stored 0 for sound is left alone. IsFirstOpen and IsBGM are true after both
// starts, so the preference is what tells the launches apart.
TEST_F(GameManagerTest, FirstLaunchSetsTheLaunchPreferencesOnce) {
    const struct {
        const char* name;
        bool launchedBefore;
        int soundSetting; // after start
    } cases[] = {{"first launch", false, 1}, {"second launch", true, 0}};
    for (const auto& c : cases) {
        prefs->DeleteAll();
        if (c.launchedBefore) {
            prefs->SetInt("FIRST_OPEN_FLAG", 1);
            prefs->SetInt("SOUND_SETTING", 0);
        }
        if (game) managers->RemoveComponent(game);
        AddGame();
        engine.RunFrame();
        EXPECT_EQ(prefs->GetInt("FIRST_OPEN_FLAG"), 1) << c.name;
        EXPECT_EQ(prefs->GetInt("SOUND_SETTING"), c.soundSetting) << c.name;
        EXPECT_TRUE(game->IsFirstOpen) << c.name;
        EXPECT_TRUE(game->IsBGM) << c.name;
    }
}

// The resume point is stored twice with different values: stage 1, section 1 in the save file and
// stage 2, section 0 in the preferences. The preferences win, which is possible here because the
// saved records have stage 2 open. The counters, flags and hints come from the file.
TEST_F(GameManagerTest, SavedProgressIsLoadedWithTheResumePointFromThePreferences) {
    SetContent({2, 2, 2});
    dir.Write("save.json", R"({"game_manager":{"last_level_completed":1,"last_section_completed":1,"level_save_data":[)"
                           R"({"level_number":0,"stage_id":1,"status":2,"hint":"1,0","clearLevel":2},)"
                           R"({"level_number":1,"stage_id":2,"status":2,"hint":"0,0","clearLevel":2},)"
                           R"({"level_number":2,"stage_id":3,"status":0,"hint":"0,0","clearLevel":0}],)"
                           R"("is_review_done":true,"is_tutorial_played":false,"review_count":7,"hint_count":2}})");
    prefs->SetInt("LAST_PLAYED_STAGE", 2);
    prefs->SetInt("LAST_PLAYED_SECTION", 0);
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    ASSERT_TRUE(game->LoadDone);
    EXPECT_TRUE(engine::Log::Contains("=== LOAD ==="));
    EXPECT_TRUE(engine::Log::Contains("セーブデータを読み込み"));
    EXPECT_EQ(game->LastCompletedLevel, 2);
    EXPECT_EQ(game->LastCompletedSection, 0);
    EXPECT_EQ(game->HintCount, 2);
    EXPECT_EQ(game->ReviewCount, 7);
    EXPECT_TRUE(game->IsReviewDone);
    EXPECT_EQ(game->levelSaveDataList[0]->hints, "1,0");
}

TEST_F(GameManagerTest, PauseAndQuitWriteBothFilesResumeDoesNot) {
    SetContent({3, 1});
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json"));

    engine.GetLifecycle().Pause();
    const auto save = engine::ReadFile(dir / "save.json");
    ASSERT_TRUE(save);
    EXPECT_EQ(engine::ReadFile(dir / "save_backup.json"), save);
    EXPECT_TRUE(
        save->starts_with(R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true},"game_manager":)"));

    // Changes the progress between pause and quit, so that a write on resume would alter the file
    // and be noticed. Section index 2 is the third section, which makes clearLevel 3 in the file
    // written at quit.
    game->AddClearCount(0, 2);
    engine.GetLifecycle().Resume();
    EXPECT_EQ(engine::ReadFile(dir / "save.json"), save);

    engine.GetLifecycle().Quit();
    const Json written = Json::parse(*engine::ReadFile(dir / "save.json"));
    EXPECT_EQ(written["game_manager"]["level_save_data"][0]["clearLevel"], 3);
}

// The threshold is a number of calls that merely count. The call after them unlocks, plays the
// click sound and sets the counter to 0, so the next press counts as 1 again.
TEST_F(GameManagerTest, SetDebugModeOpensEveryStageOnTheCallAfterTheThreshold) {
    SetContent({1, 1});
    // "data" holds three stages, the list the screens show only two: the unlock counts "data".
    RemoteDataManager::Content(engine).remoteData->Data_a = RemoteDataManager::Content(engine).remoteData->Data;
    // Has to come after the copy into Data_a, so that the extra stage exists in Data alone.
    RemoteDataManager::Content(engine).remoteData->Data.push_back(
        RemoteDataManager::Content(engine).remoteData->Data.back());
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    calls.clear();
    for (int i = 0; i < GameManager::DEBUG_UNLOCK_THRESHOLD; ++i)
        game->SetDebugMode();
    EXPECT_EQ(game->levelSaveDataList[1]->status, LevelSaveData::STATUS_LOCK);
    EXPECT_TRUE(engine::Log::Contains("Debug Count = " + std::to_string(GameManager::DEBUG_UNLOCK_THRESHOLD)));
    EXPECT_TRUE(calls.empty());

    game->SetDebugMode();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game->GetLevelSaveData(i)->status, LevelSaveData::STATUS_OPEN) << i;
    EXPECT_TRUE(engine::Log::Contains("Stage Num 3"));
    EXPECT_EQ(calls, (std::vector<std::string>{"sound btn_click"}));
    EXPECT_EQ(game->DebugCount(), 0);
    engine::Log::Clear();
    game->SetDebugMode();
    EXPECT_TRUE(engine::Log::Contains("Debug Count = 1"));
}

// The event number comes from TenjinStageId in the content and need not match one of its stages:
// 12 is sent although there is a single stage. As with the debug unlock, the press after the
// threshold acts and resets the counter.
TEST_F(GameManagerTest, TenjinTestSendsTheMilestoneEventOnThePressAfterTheThreshold) {
    SetContent({1});
    RemoteDataManager::Content(engine).remoteData->StatusAndroid->TenjinStageId = 12;
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    calls.clear();
    for (int i = 0; i < GameManager::TENJIN_TEST_THRESHOLD; ++i)
        game->TenjinTest();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Log::Contains("Tenjin Test Count = " + std::to_string(GameManager::TENJIN_TEST_THRESHOLD)));

    game->TenjinTest();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound btn_click", "install event 12"}));
    EXPECT_TRUE(engine::Log::Contains("### Tenjin Test Ready"));
    EXPECT_TRUE(engine::Log::Contains("### Tenjin Test Done"));
    EXPECT_EQ(game->TenjinCount(), 0);
    EXPECT_FALSE(prefs->HasKey("CPE_CLEAR_12")) << "the test trigger writes no marker";
    game->TenjinTest();
    EXPECT_EQ(game->TenjinCount(), 1);
}

// The two waits add up to 0.11 seconds and fall on either side of the tenth: after 0.05 nothing is
// logged, and after 0.06 more the answer is there. Offline also brings up the dialog, while online
// logs its line and shows nothing.
TEST_F(GameManagerTest, CheckNetworkLooksATenthOfASecondLater) {
    AddGame();
    engine.RunFrame();
    const struct { bool offline; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        device->SetOffline(c.offline);
        device->SetAssumeOnline(true); // both answers on any machine
        const bool reachable = !c.offline;
        ASSERT_EQ(device->IsNetworkReachable(), reachable);
        dialogs.clear();
        engine::Log::Clear();
        game->CheckNetwork();
        engine.RunFor(0.05);
        EXPECT_FALSE(engine::Log::Contains("ネットワーク"));
        engine.RunFor(0.06);
        EXPECT_EQ(engine::Log::Contains("ネットワークに接続されているよ!"), reachable);
        EXPECT_EQ(engine::Log::Contains("ネットワークに未接続だっ! 通信環境をチェック!"), !reachable);
        ASSERT_EQ(dialogs.size(), reachable ? 0u : 1u);
        if (!reachable) {
            EXPECT_EQ(dialogs[0].name, "NetworkDialog");
            EXPECT_FLOAT_EQ(dialogs[0].dispTime, 0.01f);
        }
    }
}

// With a parent whose anchors are equal, the result is the parent's sizeDelta and the widget's own
// is ignored, so Fixed yields 750 x 1334 and not 400 x 500. For InStretched, the parent first gets
// 750 x 1334 from the root; the anchor span of 0.5 by 1 gives 375 x 1334, and the offset of 10 by
// 0 makes 385 x 1334.
TEST(GameManagerRectSize, FollowsTheLayoutRule) {
    engine::Node root("Canvas");
    root.Rect().sizeDelta = {750, 1334};
    engine::Node* fixedParent = root.CreateChild("Fixed"); // anchors equal
    fixedParent->Rect().sizeDelta = {400, 500};
    engine::Node* inFixed = fixedParent->CreateChild("InFixed");
    inFixed->Rect().sizeDelta = {10, 20};
    engine::Node* stretched = root.CreateChild("Stretched");
    stretched->Rect().anchorMin = {0, 0};
    stretched->Rect().anchorMax = {1, 1};
    engine::Node* inStretched = stretched->CreateChild("InStretched");
    inStretched->Rect().anchorMin = {0, 0};
    inStretched->Rect().anchorMax = {0.5f, 1};
    inStretched->Rect().sizeDelta = {10, 0};

    const struct {
        const engine::Node* widget;
        engine::Vec2 size;
    } cases[] = {
        {&root, {750, 1334}},       // no parent: its own rectangle
        {fixedParent, {750, 1334}}, // parent with equal anchors: the parent's size offset
        {inFixed, {400, 500}},
        {inStretched, {385, 1334}}, // parent's size by the same rule, times the anchor span, plus offset
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameManager::GetRectSize(*c.widget), c.size) << c.widget->Path();
}

// The first instance wakes while it is being added. A second one is refused at the same moment: it
// is disabled without waking and is gone from its node after the next frame. Looking up an
// instance that does not exist logs an error and returns null.
TEST_F(GameManagerTest, SingletonInstanceIsTheFirstAndNeverMadeOnDemand) {
    EXPECT_EQ(ProbeManager::Instance(&engine), nullptr);
    EXPECT_TRUE(engine::Log::Contains("ProbeManagerがアタッチされているノードがありません"));
    EXPECT_EQ(SaveManager::Instance(&engine), saves);

    auto* first = engine.Scene().CreateChild("First")->AddComponent<ProbeManager>();
    engine::Node* secondNode = engine.Scene().CreateChild("Second");
    auto* second = secondNode->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(&engine), first);
    EXPECT_EQ(first->awakenings, 1);
    EXPECT_EQ(second->awakenings, 0);
    EXPECT_FALSE(second->Enabled());
    EXPECT_TRUE(engine::Log::Contains("ProbeManager on Second is a second instance; the one on First stays"));
    engine.RunFrame();
    // Asks the node, because the pointer to the refused component must not be used after the frame
    // that removes it.
    EXPECT_EQ(secondNode->GetComponent<ProbeManager>(), nullptr);

    // Once the first is gone, the next one in the scene is found.
    first->GetNode()->Destroy();
    engine.RunFrame();
    auto* third = engine.Scene().CreateChild("Third")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(&engine), third);
    EXPECT_EQ(third->awakenings, 1);
}

// SetField returns an empty string on success, so a returned text means the field was not set. The
// two flags that default to true are set to false, since setting them to true would prove nothing.
TEST_F(GameManagerTest, LayoutFieldsAreSettable) {
    auto component = engine::ComponentRegistry::Get().Create("GameManager");
    ASSERT_NE(component, nullptr);
    auto& gm = static_cast<GameManager&>(*component);
    EXPECT_TRUE(gm.isDebugMode);
    EXPECT_TRUE(gm.isVivration);
    engine::FieldContext context{"layouts/test.json", "Managers"};
    const auto& registry = engine::ComponentRegistry::Get();
    for (const char* field : {"IsAdmobDebugMode", "useTutorial", "OnMaxDebugMode"}) {
        EXPECT_EQ(registry.SetField(gm, field, true, context), "") << field;
    }
    EXPECT_EQ(registry.SetField(gm, "isDebugMode", false, context), "");
    EXPECT_EQ(registry.SetField(gm, "isVivration", false, context), "");
    EXPECT_EQ(registry.SetField(gm, "QandAData", "questionnaire", context), "");
    EXPECT_TRUE(gm.IsAdmobDebugMode && gm.useTutorial && gm.OnMaxDebugMode);
    EXPECT_FALSE(gm.isDebugMode || gm.isVivration);
    EXPECT_EQ(gm.QandAData.path, "questionnaire");
    EXPECT_NE(registry.Create("SaveManager"), nullptr);
}

// UIManager is the one subsystem manager this test places in the scene. The network popup leaves
// 0.01 in it and the offline popup 0.1, the same times the recorder receives in the polling and
// network tests.
TEST_F(GameManagerTest, DefaultHooksReachTheManagersOfTheBuild) {
    UseTheBuildsScreenServices();
    auto* ui = engine.Scene().CreateChild("UIManager")->AddComponent<UIManager>();
    AddGame();
    engine.RunFrame();
    // Managers missing from the scene are an error line each, and start-up goes on.
    EXPECT_TRUE(engine::Log::Contains("LayerManagerがアタッチされているノードがありません"));
    EXPECT_TRUE(engine::Log::Contains("ModelManagerがアタッチされているノードがありません"));
    EXPECT_TRUE(engine::Log::Contains("### Firebase Analytics Log Event : Top ###"));

    game->ShowNetworkPopup();
    EXPECT_FLOAT_EQ(ui->DialogDispTime, 0.01f);
    game->ShowOffLinePopup();
    EXPECT_FLOAT_EQ(ui->DialogDispTime, 0.1f);
}

// A clear goes to the save files in the frame it is recorded, without waiting for a pause.
TEST_F(GameManagerTest, ARecordedResultReachesBothSaveFilesWithinItsFrame) {
    SetContent({3, 1});
    RemoteDataManager::Content(engine).done = true;
    AddGame();
    engine.RunFrame();
    game->AddClearCount(0, 1);
    game->SaveProgress();
    game->SaveProgress(); // the same frame's requests are one save
    // The requested save is carried out by the frame, so it has to run before Flush and before the
    // files are read.
    engine.RunFrame();
    ASSERT_TRUE(saves->Flush());
    const auto save = engine::ReadFile(dir / "save.json");
    ASSERT_TRUE(save);
    EXPECT_EQ(engine::ReadFile(dir / "save_backup.json"), save);
    EXPECT_EQ(Json::parse(*save)["game_manager"]["level_save_data"][0]["clearLevel"], 2);
    EXPECT_EQ(LogCount("Save : "), 1u);
}

// The preferences take the resume point at once and the save a moment later: after a kill between the two, the
// resume point is taken back to what the saved records allow, and the preferences follow.
TEST(ResumePointAtLoad, AResumePointAheadOfTheSavedRecordsIsTakenBackToThem) {
    // Three stages of three sections: stage 0 cleared, stage 1 open with one section cleared, stage 2 locked.
    const std::string save =
        R"({"game_manager":{"last_level_completed":1,"last_section_completed":1,"level_save_data":[)"
        R"({"level_number":0,"stage_id":1,"status":2,"hint":"0,0,0","clearLevel":3},)"
        R"({"level_number":1,"stage_id":2,"status":0,"hint":"0,0,0","clearLevel":1},)"
        R"({"level_number":2,"stage_id":3,"status":1,"hint":"0,0,0","clearLevel":0}],)"
        R"("is_review_done":false,"is_tutorial_played":true,"review_count":0,"hint_count":0}})";
    // Stage 1 has one section cleared, so index 1 is the furthest point allowed there and a 2
    // becomes 1. A locked stage, or one past the content, falls back to stage 1, section 1. A
    // negative stage gives the very start and drops its section, while a negative section is
    // raised to 0 within its stage. In cleared stage 0 the largest int is cut to 2, the last of
    // three sections; adding one to it before comparing would overflow.
    const struct {
        const char* name;
        int stage, section;             // in the preferences
        int resumeStage, resumeSection; // after loading
    } cases[] = {
        {"in step with the save", 1, 1, 1, 1},
        {"an earlier section of the resume stage", 1, 0, 1, 0},
        {"a section cleared after the last save", 1, 2, 1, 1},
        {"a stage the save still has locked", 2, 0, 1, 1},
        {"a stage past the content", 7, 0, 1, 1},
        {"a negative stage", -3, 2, 0, 0},
        {"a negative section", 1, -1, 1, 0},
        {"past the last section of a cleared stage", 0, 2147483647, 0, 2},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir dir;
        dir.Write("save.json", save);
        // The device and the preferences are declared before the engine, so they outlive it; its
        // services hold plain pointers to them.
        engine::Device device(dir.Path());
        engine::Prefs prefs(dir / "prefs.json");
        prefs.SetInt("LAST_PLAYED_STAGE", c.stage);
        prefs.SetInt("LAST_PLAYED_SECTION", c.section);
        engine::Engine world(engine::ClockMode::Virtual);
        world.GetServices().device = &device;
        world.GetServices().prefs = &prefs;
        contenttest::ContentReset content(world);
        auto document = std::make_unique<RemoteData>();
        for (int stage = 1; stage <= 3; ++stage) {
            StageData data;
            data.StageId = stage;
            data.Section.resize(3);
            document->Data.push_back(std::move(data));
        }
        document->Status.emplace();
        document->StatusAndroid.emplace();
        content.Set(std::move(document));
        RemoteDataManager::Content(world).done = true;
        engine::Node* managers = world.Scene().CreateChild("Managers");
        // The saved records reach the game manager through the save manager, so it has to be in
        // the scene when the game manager starts.
        managers->AddComponent<SaveManager>();
        auto* game = managers->AddComponent<GameManager>();
        world.RunFrame();
        ASSERT_TRUE(game->LoadDone);
        EXPECT_EQ(game->LastCompletedLevel, c.resumeStage);
        EXPECT_EQ(game->LastCompletedSection, c.resumeSection);
        EXPECT_EQ(prefs.GetInt("LAST_PLAYED_STAGE"), c.resumeStage);
        EXPECT_EQ(prefs.GetInt("LAST_PLAYED_SECTION"), c.resumeSection);
    }
    engine::Log::SetEcho(true);
}
