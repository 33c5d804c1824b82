// The time-leap edition as a player meets it: every case from a first launch, through a miss and a retry, with
// the warp on the way from each "before" section to its "after" ones; and the rules of its own screens.
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "e2e/GameFixture.h"
#include "engine/widgets/Image.h"
#include "screens/common/ResultLayerBase.h"
#include "screens/timeleap/TL_NextLayer.h"
#include "screens/timeleap/TL_PlayLayer.h"
#include "screens/timeleap/TL_StageSelectLayer.h"
#include "screens/timeleap/TL_TopLayer.h"
#include "sdk/SharePlugin.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* WARP_LOG = "=== warp to the after time ===";

class TimeLeapTest : public GameFixture {
protected:
    void BootTimeLeap() {
        engine::RunOptions options;
        options.edition = "time-leap";
        ASSERT_NO_FATAL_FAILURE(Boot(options));
    }

    /// Booted to the top with no ad due.
    void BootQuiet() {
        ASSERT_NO_FATAL_FAILURE(BootTimeLeap());
        STEP(H().UntilLayer("TL_TopLayer", 10));
        Status& status = *RemoteDataManager::Content(E()).remoteData->StatusAndroid;
        status.TrapOn = 0;
        status.RectangleOn = 0;
        status.InterstitialCount = 1000;
        status.ReviewCount = 1000;
    }

    engine::Node* Node(const std::string& path) { return app->Canvas()->Find("Layers/" + path); }
    GameManager& Game() { return *GameManager::Find(&E()); }
    LayerManager& Layers() { return *LayerManager::Find(&E()); }
    const std::vector<StageData>& Stages() { return RemoteDataManager::GetData(&E()); }
    TL_PlayLayer& Play() { return *Node("TL_PlayLayer")->GetComponent<TL_PlayLayer>(); }
    TL_NextLayer& Next() { return *Node("TL_NextLayer")->GetComponent<TL_NextLayer>(); }
    bool Shown(const std::string& path) {
        engine::Node* node = Node(path);
        return node && node->ActiveInHierarchy();
    }

    /// Until the question is up, then closes it and whatever opened over it, until play is live.
    void OpenPlay() {
        STEP(H().UntilDialog("QuestionDialog", 6));
        STEP(H().Wait(0.6));
        for (int i = 0; i < 3 && !UIManager::Find(&E())->ShownDialogs().empty(); ++i) {
            STEP(H().KeyBack());
            STEP(H().Wait(0.6));
        }
        ASSERT_TRUE(Game().Flow().IsPlaying());
    }

    /// Shows section `section` of stage `stage` as the list would, with play live.
    void Show(int stage, int section) {
        Game().Flow().Select(stage, section);
        Layers().SetLayer("TL_PlayLayer");
        ASSERT_NO_FATAL_FAILURE(OpenPlay());
    }

    /// A tap inside (or far outside) the answer of the section shown.
    void Answer(bool correct) {
        const Section& s = Game().Flow().Current();
        const engine::Vec2 inside{static_cast<float>(s.AnswerX), static_cast<float>(s.AnswerY)};
        const engine::Vec2 outside{s.AnswerX > 375 ? 40.0f : 710.0f, s.AnswerY > 500 ? 40.0f : 960.0f};
        STEP(H().TapIllust(correct ? inside : outside));
    }

    /// Leaves a result screen as a player does: a trap is waited for and closed, then "next".
    void PassResult(const std::string& name) {
        auto& screen = *dynamic_cast<ResultLayerBase*>(Layers().GetLayer(name));
        if (screen.IsTrap()) {
            ASSERT_TRUE(E().RunUntil([&screen] { return screen.TrapShown(); }, 5));
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        STEP(H().Wait(0.3));
        STEP(H().Tap("btn_next"));
    }

    void CloseInterstitial() {
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.5));
        }
    }

    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("MYSTERY_SCREENSHOTS"); dir && *dir)
            STEP(H().Screenshot(std::filesystem::path(dir) / (name + ".png")));
    }
};

TEST_F(TimeLeapTest, EveryCaseFromAFirstLaunchWithAMissARetryAndTheWarpIntoEachAfterTime) {
    ASSERT_NO_FATAL_FAILURE(BootTimeLeap());
    STEP(H().UntilLayer("TL_TopLayer", 10));
    Shot("tl_top");
    STEP(H().Tap("btn_start"));
    STEP(H().UntilLayer("TL_PlayLayer", 3));
    const std::vector<StageData>& stages = Stages();
    ASSERT_GE(stages.size(), 3u);
    bool missed = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("case " + std::to_string(s + 1) + " section " + std::to_string(k + 1));
            const bool before = stages[s].Section[k].SectionID == 1;
            ASSERT_NO_FATAL_FAILURE(OpenPlay());
            EXPECT_EQ(Game().Flow().Stage(), static_cast<int>(s));
            EXPECT_EQ(Game().Flow().Section(), static_cast<int>(k));
            EXPECT_EQ(Shown("TL_PlayLayer/Illustration/StageImage_before"), before);
            EXPECT_EQ(Shown("TL_PlayLayer/Illustration/StageImage_after"), !before);
            EXPECT_EQ(Shown("TL_PlayLayer/btn_pora"), !before);
            Shot("tl_play_" + std::to_string(s + 1) + "_" + std::to_string(k + 1));
            if (s == 1 && k == 1) {
                // The "after" time's button shows the "before" picture, and play goes on once it is closed.
                STEP(H().Tap("btn_pora"));
                STEP(H().UntilDialog("PoraDialog", 2));
                STEP(H().Wait(0.6));
                Shot("tl_pora");
                STEP(H().Tap("btn_close"));
                STEP(H().Wait(1.2));
                ASSERT_TRUE(Game().Flow().IsPlaying());
            }
            if (!missed && !before) {
                missed = true;
                ASSERT_NO_FATAL_FAILURE(Answer(false));
                STEP(H().UntilLayer("TL_MissLayer", 3));
                ASSERT_NO_FATAL_FAILURE(PassResult("TL_MissLayer"));
                STEP(H().UntilLayer("TL_RetryLayer", 3));
                STEP(H().Wait(1));
                ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
                STEP(H().Tap("btn_retry"));
                STEP(H().UntilLayer("TL_PlayLayer", 3));
                ASSERT_NO_FATAL_FAILURE(OpenPlay());
            }
            ASSERT_NO_FATAL_FAILURE(Answer(true));
            STEP(H().UntilLayer("TL_ClearLayer", 3));
            ASSERT_NO_FATAL_FAILURE(PassResult("TL_ClearLayer"));
            STEP(H().UntilLayer("TL_NextLayer", 3));
            STEP(H().Wait(1));
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            const bool last = s + 1 == stages.size() && k + 1 == stages[s].Section.size();
            const Section* following = k + 1 < stages[s].Section.size() ? &stages[s].Section[k + 1]
                                       : s + 1 < stages.size()          ? &stages[s + 1].Section[0]
                                                                        : nullptr;
            const std::size_t warps = engine::Log::CountOf(WARP_LOG);
            STEP(H().Tap("btn_next"));
            if (last) {
                STEP(H().UntilLayer("TL_StageSelectLayer", 3));
                break;
            }
            // The warp runs into every "after" section, never into a case's first ("before") one.
            const bool warp = following->SectionID != 1;
            EXPECT_EQ(Next().IsWarping(), warp);
            if (warp) {
                STEP(H().Wait(1.5));
                Shot("tl_warp_" + std::to_string(s + 1) + "_" + std::to_string(k + 1));
            }
            STEP(H().UntilLayer("TL_PlayLayer", 6));
            EXPECT_EQ(engine::Log::CountOf(WARP_LOG), warps + (warp ? 1 : 0));
        }
    }
    Shot("tl_list");
    EXPECT_TRUE(missed);
    const std::size_t cases = stages.size();
    Quit();
    std::ifstream file(data.Path() / "time-leap" / "save.json");
    ASSERT_TRUE(file) << "a save file";
    const nlohmann::json save = nlohmann::json::parse(file);
    const nlohmann::json& records = save["game_manager"]["level_save_data"];
    ASSERT_EQ(records.size(), cases);
    for (const nlohmann::json& record : records)
        EXPECT_EQ(record["status"], 2) << record.dump();
}

TEST_F(TimeLeapTest, EachSectionShowsTheWidgetsOfItsTimeWithMarkersSpacedForTheScreen) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    // The second case's sections are "before", "after", "after".
    ASSERT_EQ(Stages()[1].Section.size(), 3u);
    const std::vector<int> ids = {Stages()[1].Section[0].SectionID, Stages()[1].Section[1].SectionID,
                                  Stages()[1].Section[2].SectionID};
    ASSERT_EQ(ids, (std::vector<int>{1, 2, 2}));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("section " + std::to_string(k + 1));
        ASSERT_NO_FATAL_FAILURE(Show(1, k));
        const bool before = k == 0;
        EXPECT_EQ(Play().IsBeforeTime(), before);
        EXPECT_EQ(Shown("TL_PlayLayer/Illustration/StageImage_before"), before);
        EXPECT_EQ(Shown("TL_PlayLayer/Illustration/StageImage_after"), !before);
        EXPECT_EQ(Shown("TL_PlayLayer/Flame_before"), before);
        EXPECT_EQ(Shown("TL_PlayLayer/Flame_after"), !before);
        EXPECT_EQ(Shown("TL_PlayLayer/btn_pora"), !before);
        EXPECT_EQ(Node("TL_PlayLayer/StateTimeleap")->GetComponent<engine::Image>()->picture.path,
                  before ? "image/timeleap/badge_before" : "image/timeleap/badge_after");
        EXPECT_EQ(Play().StageImageNode(), Node(before ? "TL_PlayLayer/Illustration/StageImage_before"
                                                       : "TL_PlayLayer/Illustration/StageImage_after"));
        const std::vector<float> xs = {Node("TL_PlayLayer/Progress/1")->Rect().anchoredPosition.x,
                                       Node("TL_PlayLayer/Progress/2")->Rect().anchoredPosition.x,
                                       Node("TL_PlayLayer/Progress/3")->Rect().anchoredPosition.x};
        EXPECT_EQ(xs, (std::vector<float>{-132, 0, 132}));
        EXPECT_FALSE(Shown("TL_PlayLayer/Progress/4"));
        // No title comes before the question on any showing.
        EXPECT_FALSE(Shown("TL_PlayLayer/Title"));
    }
}

// A tap is judged once per showing, whatever follows it before the result screen: the second of two quick
// taps (here the right one after a wrong one) changes nothing.
TEST_F(TimeLeapTest, TheSecondOfTwoQuickTapsIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    STEP(H().Wait(0.2));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    EXPECT_EQ(engine::Log::CountOf("$$$ answer at"), 1U);
    STEP(H().UntilLayer("TL_MissLayer", 3));
    STEP(H().Wait(2));
    STEP(H().ExpectLayer("TL_MissLayer"));
}

TEST_F(TimeLeapTest, TheWarpOpensTheAfterTime3Point8SecondsAfterNextAndTakesNoInputMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(Show(1, 0));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    STEP(H().UntilLayer("TL_ClearLayer", 3));
    ASSERT_NO_FATAL_FAILURE(PassResult("TL_ClearLayer"));
    STEP(H().UntilLayer("TL_NextLayer", 3));
    STEP(H().Wait(0.5));
    STEP(H().Tap("btn_next"));
    ASSERT_TRUE(Next().IsWarping());
    STEP(H().Wait(0.5));
    EXPECT_TRUE(Shown("TL_NextLayer/warp"));
    // Nothing answers while it runs: the warp covers the buttons, and neither "next" again, "list", "share" nor
    // the back key does anything.
    EXPECT_FALSE(H().Tap("btn_next").ok);
    Next().OnPointerClickBtnNext();
    Next().OnPointerClickBtnList();
    Next().OnPointerClickBtnShare();
    STEP(H().KeyBack());
    STEP(H().Wait(3.1));
    EXPECT_EQ(engine::Log::CountOf(WARP_LOG), 0U) << "3.6 s after next";
    STEP(H().ExpectLayer("TL_NextLayer"));
    STEP(H().Wait(0.3));
    EXPECT_EQ(engine::Log::CountOf(WARP_LOG), 1U) << "3.9 s after next";
    STEP(H().UntilLayer("TL_PlayLayer", 2));
    EXPECT_EQ(Game().Flow().Section(), 1);
    EXPECT_FALSE(Shown("TL_NextLayer/warp"));
    STEP(H().Wait(4));
    STEP(H().ExpectLayer("TL_PlayLayer"));
    EXPECT_EQ(engine::Log::CountOf(WARP_LOG), 1U);
}

TEST_F(TimeLeapTest, TheWarpEndsWhenItsScreenLeaves) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    STEP(H().UntilLayer("TL_ClearLayer", 3));
    ASSERT_NO_FATAL_FAILURE(PassResult("TL_ClearLayer"));
    STEP(H().UntilLayer("TL_NextLayer", 3));
    STEP(H().Tap("btn_next"));
    STEP(H().Wait(1));
    // Something else takes the screen away mid-warp (a list the game shows itself).
    Layers().SetLayer("TL_StageSelectLayer");
    STEP(H().Wait(5));
    STEP(H().ExpectLayer("TL_StageSelectLayer"));
    EXPECT_EQ(engine::Log::CountOf(WARP_LOG), 0U);
    EXPECT_FALSE(Next().IsWarping());
    EXPECT_FALSE(Shown("TL_NextLayer/warp"));
}

// With the result switch on, the stage that ends is completed (cleared, the next one opened) while the
// selection stays on it for its result screen; a later result that ends no stage is no last section.
TEST_F(TimeLeapTest, WithTheResultSwitchTheCompletedStageStaysSelected) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    Next()._isResultLayer = true;
    ASSERT_NO_FATAL_FAILURE(Show(0, 1));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    STEP(H().UntilLayer("TL_ClearLayer", 3));
    ASSERT_NO_FATAL_FAILURE(PassResult("TL_ClearLayer"));
    STEP(H().UntilLayer("TL_NextLayer", 3));
    EXPECT_EQ(Game().Flow().Stage(), 0);
    EXPECT_EQ(Game().Flow().Section(), 1);
    EXPECT_TRUE(Next().IsLastSection());
    EXPECT_EQ(Game().levelSaveDataList[0]->status, 2);
    EXPECT_EQ(Game().levelSaveDataList[1]->status, 0);

    ASSERT_NO_FATAL_FAILURE(Show(1, 0));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    STEP(H().UntilLayer("TL_ClearLayer", 3));
    ASSERT_NO_FATAL_FAILURE(PassResult("TL_ClearLayer"));
    STEP(H().UntilLayer("TL_NextLayer", 3));
    EXPECT_FALSE(Next().IsLastSection());
    EXPECT_EQ(Game().Flow().Section(), 1);
}

TEST_F(TimeLeapTest, StartBeforeLoadingDoesNothingNotEvenTheClick) {
    ASSERT_NO_FATAL_FAILURE(BootTimeLeap());
    STEP(H().RunFrames(1));
    Game().LoadDone = false;
    app->GetAudio().ClearHistory();
    auto& top = *Node("TL_TopLayer")->GetComponent<TL_TopLayer>();
    top.OnPointerUpBtnStart();
    STEP(H().Wait(0.5));
    EXPECT_FALSE(app->GetAudio().WasPlayed("btn_click"));
    EXPECT_EQ(engine::Log::CountOf("Data Check"), 0U);
    EXPECT_NE(Layers().LayerNanme(), "TL_PlayLayer");
}

// The title screen's share names the case "start" resumes, as the standard title screen's does.
TEST_F(TimeLeapTest, TheTopScreenSharesTheResumedCaseFormatted) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    Game().LastCompletedLevel = 2;
    Game().LastCompletedSection = 1;
    auto& top = *Node("TL_TopLayer")->GetComponent<TL_TopLayer>();
    EXPECT_EQ(engine::ComponentRegistry::Get().InvokeMethod(top, "OnPointerBtnShare", {}), "");
    STEP(H().Wait(1.1));
    const auto& shared = SharePlugin::Find(&E())->History();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].text.find("「" + Stages()[2].StageName + "」の第2問"), std::string::npos) << shared[0].text;
    EXPECT_EQ(shared[0].text.find('{'), std::string::npos) << shared[0].text;
}

// A locked row takes no tap: its button is off until its stage opens; in debug mode it stays on, since
// the tap on a locked row is what unlocks it there.
TEST_F(TimeLeapTest, ALockedRowsButtonIsOffUntilItsStageOpensExceptInDebugMode) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    const auto button = [this](int row) {
        return Node("TL_StageSelectLayer/ScrollView/Viewport/Content/" + std::to_string(row) + "/Button")
            ->GetComponent<engine::Image>()
            ->Enabled();
    };
    Layers().SetLayer("TL_StageSelectLayer");
    STEP(H().RunFrames(2));
    EXPECT_TRUE(button(0));
    EXPECT_FALSE(button(1));
    EXPECT_FALSE(button(2));
    // A tap on the locked row reaches nothing: no stage starts.
    STEP(H().TapAt(engine::Harness::CenterOf(*Node("TL_StageSelectLayer/ScrollView/Viewport/Content/1"))));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("TL_StageSelectLayer"));

    Game().LevelCompleted(0);
    Layers().SetLayer("TL_StageSelectLayer");
    STEP(H().RunFrames(2));
    EXPECT_TRUE(button(1));
    EXPECT_FALSE(button(2));

    Game().isDebugMode = true;
    Layers().SetLayer("TL_StageSelectLayer");
    STEP(H().RunFrames(2));
    EXPECT_TRUE(button(2));
    STEP(H().Tap("ScrollView/Viewport/Content/2/Button"));
    STEP(H().RunFrames(2));
    EXPECT_EQ(Game().levelSaveDataList[2]->status, 0) << "unlocked by the debug tap";
    STEP(H().ExpectLayer("TL_StageSelectLayer"));
}

} // namespace
