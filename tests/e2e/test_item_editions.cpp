// The item and item-tool editions played as a player plays them, from a first launch to the end with one miss
// and its retry, and the rules of their screens: slots, one judgement per showing, back while a result is
// pending, the tool screen's progress and answer button, the screenshot of a shared clear.
#include <SDL_image.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "e2e/GameFixture.h"
#include "engine/base/Log.h"
#include "engine/widgets/Image.h"
#include "screens/common/PlayKit.h"
#include "screens/modes/ItemKit.h"
#include "screens/modes/ItemPlayLayer.h"
#include "screens/modes/ItemToolPlayLayer.h"
#include "ui/LayerManager.h"

namespace {

class ItemEditionTest : public GameFixture {
protected:
    [[nodiscard]] GameManager& Game() { return *GameManager::Find(&E()); }
    [[nodiscard]] LayerManager& Layers() { return *LayerManager::Find(&E()); }
    [[nodiscard]] Status& RemoteStatus() { return *RemoteDataManager::Content(E()).remoteData->StatusAndroid; }
    [[nodiscard]] std::vector<StageData>& Stages() { return *RemoteDataManager::NumberedStages(E()); }
    template <class T> [[nodiscard]] T& Screen() { return *dynamic_cast<T*>(Layers().GetLayer("PlayLayer")); }
    [[nodiscard]] engine::Node* Node(const std::string& path) {
        return app->Canvas()->Find("Layers/PlayLayer/" + path);
    }

    void BootEdition(const std::string& edition) {
        engine::RunOptions options;
        options.edition = edition;
        ASSERT_NO_FATAL_FAILURE(Boot(options));
        STEP(H().UntilLayer("TopLayer", 10));
    }

    void QuietAds() {
        RemoteStatus().TrapOn = 0;
        RemoteStatus().RectangleOn = 0;
        RemoteStatus().InterstitialCount = 1000;
        RemoteStatus().TrapCount = 1000;
        RemoteStatus().ReviewCount = 1000;
    }

    /// Shows section `section` of stage `stage` as the stage list would, past its title and question: play is
    /// live.
    void ShowLive(int stage, int section) {
        Layers().SetLayer("StageSelectLayer");
        STEP(H().RunFrames(2));
        Game().Flow().Select(stage, section);
        Layers().SetLayer("PlayLayer");
        ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    }

    /// Past the title, the question and a review request that may come with it.
    void CloseQuestion() {
        STEP(H().UntilDialog("QuestionDialog", 10));
        for (int i = 0; i < 3 && (H().ExpectDialog("QuestionDialog").ok || H().ExpectDialog("ReviewDialog").ok); ++i) {
            STEP(H().Wait(0.6));
            STEP(H().Tap("btn_close"));
            STEP(H().Wait(0.8));
        }
        STEP(H().ExpectLayer("PlayLayer"));
        EXPECT_FALSE(H().ExpectDialog("QuestionDialog").ok);
    }

    /// Past an interstitial or a trap the screen just shown brought.
    void PastAds(const std::string& screen) {
        STEP(H().Wait(2.5));
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.5));
        }
        if (H().ExpectVisible(screen + "/Trap").ok) {
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
            STEP(H().Wait(0.3));
        }
    }

    /// The result screen `screen` once it shows, past its ads, left by its "next".
    void Through(const std::string& screen) {
        STEP(H().UntilLayer(screen, 3));
        ASSERT_NO_FATAL_FAILURE(PastAds(screen));
        STEP(H().Tap("btn_next"));
    }

    /// "start" on the top screen and the opening: the first question of `screen` closed.
    void StartFromTop(const std::string& screen) {
        STEP(H().Tap("btn_start"));
        STEP(H().Wait(0.3));
        STEP(H().Tap("OpeningLayer"));
        STEP(H().UntilLayer(screen, 3));
        ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    }

    /// After a miss: the miss screen, the retry screen, and back to the same question.
    void Retry() {
        ASSERT_NO_FATAL_FAILURE(Through("MissLayer"));
        STEP(H().UntilLayer("RetryLayer", 3));
        ASSERT_NO_FATAL_FAILURE(PastAds("RetryLayer"));
        STEP(H().Tap("btn_retry"));
        STEP(H().UntilLayer("PlayLayer", 3));
        ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    }

    void ExpectEveryStageCleared(const std::string& edition) {
        const std::size_t stages = Stages().size();
        Quit();
        std::ifstream file(data.Path() / edition / "save.json");
        ASSERT_TRUE(file) << "a save file";
        const nlohmann::json records = nlohmann::json::parse(file)["game_manager"]["level_save_data"];
        ASSERT_EQ(records.size(), stages);
        for (const nlohmann::json& record : records)
            EXPECT_EQ(record["status"], 2) << record.dump();
    }

    /// The rectangle ads (the stand-ins' panels with an "AD" badge) shown anywhere under `node`.
    static int ShownRectangles(const engine::Node& node) {
        int shown = node.Find("content/badge") && node.ActiveInHierarchy() ? 1 : 0;
        for (const auto& child : node.Children())
            shown += ShownRectangles(*child);
        return shown;
    }

    static void Shot(engine::Harness& h, const std::string& name) {
        if (const char* dir = std::getenv("MYSTERY_SCREENSHOTS"))
            (void)h.Screenshot(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(ItemEditionTest, TheItemEditionIsPlayedFromAFirstLaunchToItsEndWithOneMissAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    const std::vector<StageData> stages = Stages();
    ASSERT_GE(stages.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(StartFromTop("ItemPlayLayer"));
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("stage " + std::to_string(s + 1) + " section " + std::to_string(k + 1));
            const Section& section = stages[s].Section[k];
            STEP(H().ExpectLayer("ItemPlayLayer"));
            if (s == 0 && k == 0) {
                // A plausible wrong key first.
                const int wrong = section.CorrectNumber == 1 ? 2 : 1;
                STEP(H().Tap("ItemSelect/item" + std::to_string(wrong)));
                STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
                STEP(H().Tap("btn_yes"));
                ASSERT_NO_FATAL_FAILURE(Retry());
            }
            STEP(H().Tap("ItemSelect/item" + std::to_string(section.CorrectNumber)));
            STEP(H().ExpectVisible("btn_yes"));
            STEP(H().ExpectHidden("ItemSelect"));
            STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
            if (s == 0 && k == 0) Shot(H(), "item_placed");
            STEP(H().Tap("btn_yes"));
            ASSERT_NO_FATAL_FAILURE(Through("ClearLayer"));
            // The cushion brings its own rectangle; the clear screen's is gone by then.
            STEP(H().UntilLayer("CushionLayer", 3));
            STEP(H().Wait(1));
            EXPECT_LE(ShownRectangles(E().Scene()), 1);
            ASSERT_NO_FATAL_FAILURE(Through("CushionLayer"));
            if (k + 1 == stages[s].Section.size()) {
                ASSERT_NO_FATAL_FAILURE(Through("NextLayer"));
            }
            if (s + 1 == stages.size() && k + 1 == stages[s].Section.size()) break;
            STEP(H().UntilLayer("ItemPlayLayer", 3));
            ASSERT_NO_FATAL_FAILURE(CloseQuestion());
        }
    }
    STEP(H().UntilLayer("StageSelectLayer", 3));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryStageCleared("item"));
}

TEST_F(ItemEditionTest, TheItemScreenShowsOnlyTheSlotsASectionHasAndTheQuestionOnce) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    QuietAds();
    // Entered from the top screen: the title card, then the question, once.
    const std::size_t before = engine::Log::CountOf("=== show Question === ");
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    STEP(H().Tap("OpeningLayer"));
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    EXPECT_EQ(engine::Log::CountOf("=== show Question === ") - before, 1u);
    STEP(H().Wait(3));
    EXPECT_FALSE(H().ExpectDialog("QuestionDialog").ok);

    // Four items: the fifth slot is hidden and not a control.
    for (int k = 1; k <= 4; ++k)
        STEP(H().ExpectVisible("ItemSelect/item" + std::to_string(k)));
    STEP(H().ExpectHidden("ItemSelect/item5"));

    // One item alone: it sits in the fifth slot, which its answer names.
    const auto single = [&]() -> std::pair<int, int> {
        for (std::size_t s = 0; s < Stages().size(); ++s) {
            for (std::size_t k = 0; k < Stages()[s].Section.size(); ++k) {
                if (ItemKit::IsSingleItem(Stages()[s].Section[k])) return {static_cast<int>(s), static_cast<int>(k)};
            }
        }
        return {-1, -1};
    }();
    ASSERT_GE(single.first, 0) << "the bundled cases have a one-item section";
    ASSERT_NO_FATAL_FAILURE(ShowLive(single.first, single.second));
    for (int k = 1; k <= 4; ++k)
        STEP(H().ExpectHidden("ItemSelect/item" + std::to_string(k)));
    STEP(H().ExpectVisible("ItemSelect/item5"));
    EXPECT_EQ(Node("ItemSelect/item5/picture")->GetComponent<engine::Image>()->picture.path, "illust/item/fuse");

    // Markers of a three-section stage.
    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 1));
    EXPECT_FLOAT_EQ(Node("Progress/1")->Rect().anchoredPosition.x, -126);
    EXPECT_FLOAT_EQ(Node("Progress/2")->Rect().anchoredPosition.x, -1);
    EXPECT_FLOAT_EQ(Node("Progress/3")->Rect().anchoredPosition.x, 124);
    STEP(H().ExpectHidden("Progress/4"));
}

TEST_F(ItemEditionTest, WithTheEffectTheItemPictureComesBackToItsSize) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    QuietAds();
    Screen<ItemPlayLayer>()._isEffect = true;
    Layers().SetLayer("StageSelectLayer");
    STEP(H().Wait(0.5));
    Game().Flow().Select(0, 0);
    Layers().PreInitialize("PlayLayer");
    EXPECT_FLOAT_EQ(Screen<ItemPlayLayer>().StageImageNode()->Rect().localScale.x, 2);
    Layers().SetLayer("PlayLayer");
    STEP(H().UntilDialog("QuestionDialog", 10));
    STEP(H().Wait(1));
    EXPECT_FLOAT_EQ(Screen<ItemPlayLayer>().StageImageNode()->Rect().localScale.x, 1);
}

TEST_F(ItemEditionTest, AnItemOutsideItsPlaceMissesAndBackWhileAResultIsPendingLeavesNothing) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    QuietAds();
    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
    const Section section = Stages()[0].Section[0];
    auto& screen = Screen<ItemPlayLayer>();
    STEP(H().Tap("ItemSelect/item" + std::to_string(section.CorrectNumber)));
    // The right key, left in the middle of the desk's drawer front but off its lock plate.
    STEP(H().TapIllust(
        {static_cast<float>(section.AnswerX + section.AnswerW / 2 + 40), static_cast<float>(section.AnswerY)}));
    EXPECT_FALSE(PlayKit::AnswerContains(section, screen.GetStageImagePosition()));
    STEP(H().Tap("btn_yes"));
    screen.OnPointerClickBtnYes(); // a second yes, as a fast double press would: judged once
    STEP(H().UntilLayer("MissLayer", 3));
    EXPECT_EQ(engine::Log::CountOf("$$$ item "), 1u);

    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
    STEP(H().Tap("ItemSelect/item" + std::to_string(section.CorrectNumber)));
    STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
    STEP(H().Tap("btn_yes"));
    // Back a moment before the result is due: the cross-fade to the list outlasts it.
    STEP(H().Wait(1));
    const std::size_t results = engine::Log::CountOf("SetPlayId ");
    STEP(H().Tap("btn_back"));
    STEP(H().Wait(3));
    STEP(H().ExpectLayer("StageSelectLayer"));
    EXPECT_EQ(engine::Log::CountOf("SetPlayId "), results) << "no result screen showed on the way";
}

TEST_F(ItemEditionTest, TheItemToolEditionIsPlayedFromAFirstLaunchToItsEndWithOneMissAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item-tool"));
    const std::vector<StageData> stages = Stages();
    ASSERT_GE(stages.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(StartFromTop("ItemToolPlayLayer"));
    int turn = 0;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k, ++turn) {
            SCOPED_TRACE("stage " + std::to_string(s + 1) + " section " + std::to_string(k + 1));
            const Section& section = stages[s].Section[k];
            const std::string right = section.CorrectNumber == 1 ? "A" : "B";
            const std::string wrong = section.CorrectNumber == 1 ? "B" : "A";
            STEP(H().ExpectLayer("ItemToolPlayLayer"));
            STEP(H().ExpectText("stage_clear/clear_text",
                                std::to_string(k) + "/" + std::to_string(stages[s].Section.size())));
            if (turn == 0) {
                STEP(H().Tap("ItemSelect/btn_" + wrong));
                STEP(H().Wait(0.4));
                STEP(H().Tap("ItemConfirm/btn_yes"));
                ASSERT_NO_FATAL_FAILURE(Retry());
                STEP(H().Tap("ItemSelect/btn_" + right));
                STEP(H().Wait(0.4));
                Shot(H(), "tool_confirm");
                STEP(H().Tap("ItemConfirm/btn_no")); // back to the panel, nothing judged
                STEP(H().Wait(0.4));
                STEP(H().ExpectVisible("ItemSelect"));
            }
            if (turn % 2 == 1) {
                // The clue tapped on the picture instead of a tool.
                STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
            } else {
                STEP(H().Tap("ItemSelect/btn_" + right));
                STEP(H().Wait(0.4));
                STEP(H().Tap("ItemConfirm/btn_yes"));
            }
            ASSERT_NO_FATAL_FAILURE(Through("ClearLayer"));
            ASSERT_NO_FATAL_FAILURE(Through("NextLayer"));
            if (s + 1 == stages.size() && k + 1 == stages[s].Section.size()) break;
            STEP(H().UntilLayer("ItemToolPlayLayer", 3));
            ASSERT_NO_FATAL_FAILURE(CloseQuestion());
        }
    }
    STEP(H().UntilLayer("StageSelectLayer", 3));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryStageCleared("item-tool"));
}

TEST_F(ItemEditionTest, TheToolScreenJudgesOnceAndItsAnswerButtonClearsOnlyOverTheSpot) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item-tool"));
    QuietAds();
    const Section section = Stages()[0].Section[0];
    ASSERT_EQ(section.CorrectNumber, 1);
    auto& screen = Screen<ItemToolPlayLayer>();

    // The right tool and a second yes after it: the clear stays a clear.
    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
    STEP(H().Tap("ItemSelect/btn_A"));
    STEP(H().Wait(0.4));
    screen.OnPointerBtnYes();
    screen.OnPointerBtnYes();
    STEP(H().UntilLayer("ClearLayer", 2));
    STEP(H().Wait(1.5));
    STEP(H().ExpectLayer("ClearLayer"));
    EXPECT_EQ(engine::Log::CountOf("$$$ tool "), 1u);

    // Two taps on the picture: one judgement. A touch below the play area is only traced.
    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
    const std::size_t outside = engine::Log::CountOf("### 範囲外");
    STEP(H().TapAt({0, -590}));
    STEP(H().RunFrames(2));
    EXPECT_EQ(engine::Log::CountOf("### 範囲外"), outside + 1);
    STEP(H().ExpectLayer("ItemToolPlayLayer"));
    const std::size_t taps = engine::Log::CountOf("$$$ answer at");
    STEP(H().TapIllust({10, 10}));
    STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
    STEP(H().UntilLayer("MissLayer", 3));
    EXPECT_EQ(engine::Log::CountOf("$$$ answer at") - taps, 1u);

    // In debug mode the answer button lies on the spot; a press there clears.
    Game().isDebugMode = true;
    ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
    STEP(H().ExpectVisible("Illustration/StageImage/AnswerButton"));
    STEP(H().Tap("Illustration/StageImage/AnswerButton"));
    STEP(H().UntilLayer("ClearLayer", 3));
}

// The confirmation reads as a dialog: the back key is its "no", and only with nothing waiting the back button.
TEST_F(ItemEditionTest, TheBackKeyOnTheConfirmationTakesThePickBackAsItsNoDoes) {
    struct Case {
        const char* edition;
        const char* pick;
        const char* panel; // shown with the confirmation
    };
    for (const Case& c :
         {Case{"item", "ItemSelect/item1", "ConfirmPanel"}, Case{"item-tool", "ItemSelect/btn_A", "ItemConfirm"}}) {
        SCOPED_TRACE(c.edition);
        ASSERT_NO_FATAL_FAILURE(BootEdition(c.edition));
        QuietAds();
        ASSERT_NO_FATAL_FAILURE(ShowLive(0, 0));
        STEP(H().Tap(c.pick));
        STEP(H().Wait(0.5));
        STEP(H().ExpectVisible(c.panel));
        STEP(H().KeyBack());
        STEP(H().Wait(1));
        EXPECT_NE(Layers().LayerNanme(), "StageSelectLayer");
        STEP(H().ExpectHidden(c.panel));
        STEP(H().ExpectVisible("ItemSelect"));
        STEP(H().Tap(c.pick)); // picked again, as after a "no"
        STEP(H().Wait(0.5));
        STEP(H().ExpectVisible(c.panel));
        Quit();
    }
}

TEST_F(ItemEditionTest, SharingAClearKeepsASquareScreenshotInTheDataDirectory) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    QuietAds();
    Game().Flow().Select(0, 2);
    Layers().SetLayer("NextLayer");
    STEP(H().Wait(1));
    STEP(H().Tap("btn_share"));
    STEP(H().UntilLog("### ScreenShot Path = ", 2));
    const std::filesystem::path file = data.Path() / "item" / "ScreenShot.png";
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr) << file;
    EXPECT_EQ(shot->w, 600);
    EXPECT_EQ(shot->h, 600);
    SDL_FreeSurface(shot);
    // Only the screenshot's own temporary file: the save writer may be between its own write and rename.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "item"))
        EXPECT_NE(entry.path().filename().string().rfind("ScreenShot.png.tmp", 0), 0u) << entry.path();
}

} // namespace

namespace {

TEST_F(ItemEditionTest, WithoutTheQuestionDialogTheQuestionStandsOnTheScreenAndPlayIsLive) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("item"));
    QuietAds();
    Screen<ItemPlayLayer>()._isQuestion = false;
    Layers().SetLayer("StageSelectLayer");
    STEP(H().RunFrames(2));
    Game().Flow().Select(0, 1);
    Layers().SetLayer("PlayLayer");
    STEP(H().UntilLog("=== show Question === ", 10));
    STEP(H().Wait(0.5));
    EXPECT_FALSE(H().ExpectDialog("QuestionDialog").ok);
    STEP(H().ExpectText("question_text", Stages()[0].Section[1].Question));
    STEP(H().Tap("ItemSelect/item1"));
    STEP(H().ExpectVisible("btn_yes"));
}

} // namespace
