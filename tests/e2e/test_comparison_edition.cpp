// The comparison edition as a player meets it: each case opens on its before picture under a "BEFORE" banner,
// a tap shows the after picture and asks the question, "btn_before" flips back during play. The whole edition
// from a first launch to its end with a miss and a retry; what one stage leaves must not reach the next.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "e2e/GameFixture.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayScreenBase.h"
#include "screens/modes/ComparisonPlayLayer.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

namespace {

class ComparisonEditionTest : public GameFixture {
protected:
    std::filesystem::path shots;

    void SetUp() override {
        const char* dir = std::getenv("MYSTERY_SCREENSHOTS");
        shots = dir && *dir ? std::filesystem::path(dir) : data.Path() / "screens";
        std::filesystem::create_directories(shots);
    }

    void BootComparison() {
        engine::RunOptions options;
        options.edition = "comparison";
        ASSERT_NO_FATAL_FAILURE(Boot(options));
        STEP(H().UntilLayer("TopLayer", 10));
    }

    /// Booted to the top with no ad due and the how-to seen.
    void BootQuiet() {
        ASSERT_NO_FATAL_FAILURE(BootComparison());
        for (std::optional<Status>* status : {&Remote().StatusAndroid, &Remote().Status}) {
            if (!status->has_value()) continue;
            (*status)->TrapOn = 0;
            (*status)->RectangleOn = 0;
            (*status)->InterstitialCount = 1000;
        }
        Game().IsTutorialPlayed = true;
        STEP(H().Wait(0.5));
    }

    RemoteData& Remote() { return *RemoteDataManager::Content(E()).remoteData; }
    std::vector<StageData>& Stages() { return *RemoteDataManager::NumberedStages(E()); }
    GameManager& Game() { return *GameManager::Find(&E()); }
    UIManager& UI() { return *UIManager::Find(&E()); }
    engine::Node* Node(const std::string& path) { return app->Canvas()->Find("Layers/PlayLayer/" + path); }
    bool Shown(const std::string& path) {
        engine::Node* node = Node(path);
        return node && node->ActiveInHierarchy();
    }
    PlayScreenBase& Play() { return *app->Canvas()->Find("Layers/PlayLayer")->GetComponent<PlayScreenBase>(); }
    ComparisonPlayLayer& Comparison() {
        return *app->Canvas()->Find("Layers/PlayLayer")->GetComponent<ComparisonPlayLayer>();
    }
    std::string BeforePicture() { return Comparison().BeforeImage()->picture.path; }
    std::string AfterPicture() { return Play().StageImageNode()->GetComponent<engine::Image>()->picture.path; }
    std::string Banner() { return Node("Effect/Text")->GetComponent<engine::Text>()->GetText(); }
    float BannerScale() { return Node("Effect")->Rect().localScale.y; }

    /// Opens `stage` from its first section as the stage list does, so its title card runs.
    void OpenFromList(int stage) {
        LayerManager& layers = *LayerManager::Find(&E());
        layers.SetLayer("StageSelectLayer");
        STEP(H().RunFrames(2));
        Game().Flow().Select(stage, 0);
        layers.SetLayer("PlayLayer");
        STEP(H().RunFrames(1));
    }

    /// Runs until the title card has closed on the before picture and its banner has folded away.
    void UntilBeforePhase() {
        ASSERT_TRUE(E().RunUntil([this] { return Shown("Illustration/BeforeImage"); }, 5)) << "no before picture";
        ASSERT_TRUE(E().RunUntil([this] { return !Comparison().TouchBlocked(); }, 3));
    }

    /// Into the first case, past its before picture and question, then "btn_before" and `seconds` of it.
    void LookBackDuringPlay(double seconds) {
        ASSERT_NO_FATAL_FAILURE(BootQuiet());
        ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
        ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
        STEP(H().Tap("TouchBefore"));
        ASSERT_NO_FATAL_FAILURE(CloseDialogs());
        STEP(H().Tap("btn_before"));
        STEP(H().Wait(seconds));
        ASSERT_TRUE(Shown("Illustration/BeforeImage"));
    }

    /// Closes the question and whatever opened over it (the how-to, a review request) until play is live.
    void CloseDialogs() {
        STEP(H().UntilDialog("QuestionDialog", 4));
        STEP(H().Wait(0.6));
        for (int i = 0; i < 4 && !UI().ShownDialogs().empty(); ++i) {
            STEP(H().KeyBack());
            STEP(H().Wait(0.6));
        }
        ASSERT_TRUE(UI().ShownDialogs().empty());
        ASSERT_TRUE(E().RunUntil([this] { return Game().Flow().IsPlaying(); }, 2));
    }

    void Shot(const std::string& name) { STEP(H().Screenshot(shots / ("comparison_" + name + ".png"))); }

    /// Closes the full-screen ad when the screen just shown brought one.
    void CloseInterstitial() {
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.5));
        }
    }

    void PassResult(const char* screen) {
        STEP(H().UntilLayer(screen, 3));
        STEP(H().Wait(2.5)); // past a trap that may be due
        if (H().ExpectVisible(std::string(screen) + "/Trap").ok) {
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        STEP(H().Tap("btn_next"));
    }

    engine::StepResult TapAnswer() {
        const Section& s = Game().Flow().Current();
        return H().TapIllust({static_cast<float>(s.AnswerX), static_cast<float>(s.AnswerY)});
    }

    /// A pixel of the after picture well away from the section's rectangle.
    engine::StepResult TapWrong() {
        const Section& s = Game().Flow().Current();
        return H().TapIllust({s.AnswerX < 375 ? 640.0f : 100.0f, s.AnswerY < 500 ? 900.0f : 200.0f});
    }
};

TEST_F(ComparisonEditionTest, EveryCaseFromAFirstLaunchThroughItsBeforePictureWithOneMissAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootComparison());
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    STEP(H().Tap("OpeningLayer"));
    STEP(H().UntilLayer("PlayLayer", 3));
    const std::vector<StageData> stages = Stages(); // a copy: the document goes with the run
    ASSERT_GE(stages.size(), 2u);
    bool missed = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("case " + std::to_string(s + 1));
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("section " + std::to_string(k + 1));
            STEP(H().ExpectLayer("PlayLayer"));
            EXPECT_EQ(AfterPicture(), "illust/stage/" + stages[s].Illust2.substr(0, stages[s].Illust2.size() - 4));
            if (k == 0) {
                // The case opens on its before picture; the first tap waits for the banner.
                ASSERT_TRUE(E().RunUntil([this] { return Shown("Illustration/BeforeImage"); }, 5));
                EXPECT_FALSE(Shown("btn_before"));
                EXPECT_FALSE(Shown("btn_back"));
                EXPECT_EQ(Banner(), "BEFORE");
                STEP(H().ExpectText("TapText", "-タップしたら変化-"));
                STEP(H().Wait(0.9));
                if (s == 0) {
                    ASSERT_NO_FATAL_FAILURE(Shot("banner_before"));
                }
                STEP(H().Tap("TouchBefore"));
                EXPECT_TRUE(Shown("Illustration/BeforeImage")) << "a tap under the opening banner switches nothing";
                ASSERT_TRUE(E().RunUntil([this] { return !Comparison().TouchBlocked(); }, 2));
                if (s == 0) {
                    ASSERT_NO_FATAL_FAILURE(Shot("before"));
                }
                STEP(H().Tap("TouchBefore"));
                EXPECT_FALSE(Shown("Illustration/BeforeImage"));
                EXPECT_TRUE(Shown("btn_back"));
                EXPECT_EQ(Banner(), "AFTER");
                STEP(H().Wait(0.9));
                if (s == 0) {
                    ASSERT_NO_FATAL_FAILURE(Shot("banner_after"));
                }
            }
            ASSERT_NO_FATAL_FAILURE(CloseDialogs());
            EXPECT_TRUE(Shown("btn_before"));
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("after"));
                STEP(H().Tap("btn_before"));
                STEP(H().Wait(2.1));
                EXPECT_TRUE(Shown("Illustration/BeforeImage"));
                STEP(H().ExpectText("TapText", "タップしたら戻ります。"));
                ASSERT_NO_FATAL_FAILURE(Shot("peek"));
                STEP(H().Tap("TouchPlayBefore"));
                STEP(H().Wait(2.1));
                EXPECT_FALSE(Shown("Illustration/BeforeImage"));
            }
            if (s == 0 && k == 1) {
                STEP(TapWrong());
                ASSERT_NO_FATAL_FAILURE(PassResult("MissLayer"));
                STEP(H().UntilLayer("RetryLayer", 3));
                STEP(H().Wait(1));
                ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
                STEP(H().Tap("btn_retry"));
                STEP(H().UntilLayer("PlayLayer", 3));
                // A retry asks again at once, over the after picture, with the flip-back button there.
                EXPECT_FALSE(Shown("Illustration/BeforeImage"));
                ASSERT_NO_FATAL_FAILURE(CloseDialogs());
                EXPECT_TRUE(Shown("btn_before"));
                missed = true;
            }
            STEP(TapAnswer());
            ASSERT_NO_FATAL_FAILURE(PassResult("ClearLayer"));
            STEP(H().UntilLayer("NextLayer", 3));
            STEP(H().Wait(1.5));
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            STEP(H().Tap("btn_next"));
            const bool last = s + 1 == stages.size() && k + 1 == stages[s].Section.size();
            if (last && H().ExpectLayer("NextLayer").ok) {
                STEP(H().Wait(0.5));
                STEP(H().Tap("btn_next"));
            }
            STEP(H().UntilLayer(last ? "StageSelectLayer" : "PlayLayer", 3));
        }
    }
    EXPECT_TRUE(missed);
    EXPECT_EQ(Game().GetFirstCheck(0, 1), std::optional<bool>(false));
    Quit();
    std::ifstream file(data.Path() / "comparison" / "save.json");
    ASSERT_TRUE(file) << "a save file of the edition's own";
    const nlohmann::json save = nlohmann::json::parse(file, nullptr, false);
    const nlohmann::json& records = save["game_manager"]["level_save_data"];
    ASSERT_EQ(records.size(), stages.size());
    for (std::size_t s = 0; s < records.size(); ++s) {
        EXPECT_EQ(records[s]["status"], 2) << s << ": " << records[s].dump();
        EXPECT_EQ(records[s]["clearLevel"], static_cast<int>(stages[s].Section.size())) << s;
    }
}

// The look back during play is a view of its own: the back key ends it as its tap does, and only then leaves.
TEST_F(ComparisonEditionTest, TheBackKeyEndsALookBackAtTheBeforePictureBeforeItLeaves) {
    ASSERT_NO_FATAL_FAILURE(LookBackDuringPlay(2.1));
    STEP(H().KeyBack());
    STEP(H().Wait(2.1));
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_FALSE(Shown("Illustration/BeforeImage"));
    EXPECT_TRUE(Shown("btn_before"));
    STEP(H().KeyBack());
    STEP(H().Wait(1));
    EXPECT_FALSE(H().ExpectLayer("PlayLayer").ok);
}

TEST_F(ComparisonEditionTest, AStageWithoutABeforePictureAfterOneWithItAsksAtOnceAndKeepsNothingOfIt) {
    ASSERT_NO_FATAL_FAILURE(LookBackDuringPlay(0.3));

    // The next case has no before picture: the peek left open above must not follow it.
    Stages()[1].Illust.clear();
    ASSERT_NO_FATAL_FAILURE(OpenFromList(1));
    STEP(H().UntilDialog("QuestionDialog", 4));
    for (const char* hidden :
         {"Illustration/BeforeImage", "btn_before", "TouchBefore", "TouchPlayBefore", "TapText", "TapText_Bg"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* shown : {"btn_back", "btn_hint", "btn_question", "btn_setting"})
        EXPECT_TRUE(Shown(shown)) << shown;
    EXPECT_EQ(BeforePicture(), "");
    EXPECT_EQ(BannerScale(), 0);
    EXPECT_EQ(AfterPicture(), "illust/stage/c2_after");
}

TEST_F(ComparisonEditionTest, LeavingDuringTheBeforePictureDropsItsQuestionAndBringsTheHeaderBack) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
    ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
    ASSERT_FALSE(Shown("btn_back"));
    STEP(H().Tap("TouchBefore"));
    STEP(H().Wait(0.2));
    // The back key under the "AFTER" banner, before the question it would open.
    STEP(H().KeyBack());
    STEP(H().UntilLayer("StageSelectLayer", 3));
    STEP(H().Wait(ComparisonPlayLayer::BANNER_SECONDS + 0.5));
    EXPECT_FALSE(H().ExpectDialog("QuestionDialog").ok) << "no question over the stage list";

    // The back key on the before picture itself, its header hidden.
    ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
    ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
    ASSERT_FALSE(Shown("btn_back"));
    STEP(H().KeyBack());
    STEP(H().UntilLayer("StageSelectLayer", 3));
    ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
    STEP(H().Wait(0.5));
    EXPECT_TRUE(Shown("btn_back"));
    EXPECT_FALSE(Shown("Illustration/BeforeImage")) << "under the title card";
    ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
    EXPECT_FALSE(Shown("btn_back"));
}

TEST_F(ComparisonEditionTest, TheSwitchToTheAfterPictureAsksThroughThePlayScreensQuestionStep) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
    ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
    // Switched on meanwhile: the question step looks again.
    Game().isDebugMode = true;
    const int reviews = Play().ReviewCount();
    EXPECT_FALSE(Shown("Illustration/StageImage/AnswerLayer"));
    STEP(H().Tap("TouchBefore"));
    STEP(H().Wait(ComparisonPlayLayer::BANNER_SECONDS - 0.2));
    EXPECT_FALSE(H().ExpectDialog("QuestionDialog").ok) << "the question waits for the banner";
    STEP(H().UntilDialog("QuestionDialog", 1));
    EXPECT_EQ(Play().ReviewCount(), reviews + 1);
    EXPECT_TRUE(Node("Illustration/StageImage/AnswerLayer")->ActiveInHierarchy()) << "the debug drawing";
}

TEST_F(ComparisonEditionTest, PeekingDuringTheAfterBannerStillAsksTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(OpenFromList(0));
    ASSERT_NO_FATAL_FAILURE(UntilBeforePhase());
    STEP(H().Tap("TouchBefore"));
    STEP(H().Wait(0.5));
    STEP(H().Tap("btn_before"));
    EXPECT_EQ(Banner(), "BEFORE");
    STEP(H().UntilDialog("QuestionDialog", ComparisonPlayLayer::BANNER_SECONDS + 0.5));
}

} // namespace
