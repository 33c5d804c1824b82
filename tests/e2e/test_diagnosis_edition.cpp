// The diagnosis edition played as a player plays it, and the rules of its screens: one judgement per showing,
// the question count, the cushion's trap and milestone, the confirm screen's trap.
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "e2e/GameFixture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/modes/ConfirmLayer.h"
#include "screens/modes/CushionLayer.h"
#include "screens/modes/ShindanLayer.h"
#include "ui/LayerManager.h"

namespace {

// The accessors dereference what they find without a null check, so they may be used only after a
// boot, and they hand out the running game's own objects: a write through them changes what the
// game reads next.
class DiagnosisTest : public GameFixture {
protected:
    [[nodiscard]] GameManager& Game() { return *GameManager::Find(&E()); }
    [[nodiscard]] LayerManager& Layers() { return *LayerManager::Find(&E()); }
    [[nodiscard]] Status& RemoteStatus() { return *RemoteDataManager::Content(E()).remoteData->StatusAndroid; }
    [[nodiscard]] std::vector<StageData>& Stages() { return *RemoteDataManager::NumberedStages(E()); }
    // The screen is found by its path under "Layers/", whether or not it is the one being shown,
    // so a test can call a handler on a screen that has just been left.
    template <class T> [[nodiscard]] T& Screen(const std::string& name) {
        return *app->Canvas()->Find("Layers/" + name)->GetComponent<T>();
    }
    // A missing node gives a placeholder text, so the comparison fails with a readable message
    // instead of a null dereference.
    [[nodiscard]] std::string PictureOf(const std::string& path) {
        auto* image = app->Canvas()->FindComponentOrNull<engine::Image>(path);
        return image ? image->picture.path : "(no image)";
    }
    [[nodiscard]] std::string TextOf(const std::string& path) {
        auto* text = app->Canvas()->FindComponentOrNull<engine::Text>(path);
        return text ? text->GetText() : "(no text)";
    }
    // Counts lines in the log, so the wording here has to match the line the game writes when it
    // sends the event.
    [[nodiscard]] static std::size_t InstallEvents(int turn) {
        return engine::Log::CountOf("Tenjin SendEventTenjin = level_start_" + std::to_string(turn));
    }

    void BootDiagnosis(const std::string& content = {}) {
        engine::RunOptions options;
        options.edition = "diagnosis";
        options.content = content;
        ASSERT_NO_FATAL_FAILURE(Boot(options));
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().Wait(0.5));
    }

    /// No ad unless the test asks for one.
    void QuietAds() {
        // Besides the two switches, the counts are raised to 1000, far more showings than any test
        // here makes. The settings live in the loaded content, so this has to come after the boot.
        RemoteStatus().TrapOn = 0;
        RemoteStatus().RectangleOn = 0;
        RemoteStatus().InterstitialCount = 1000;
        RemoteStatus().TrapCount = 1000;
    }

    /// Shows question `section` of stage `stage` as the list or the cushion would.
    void ShowQuestion(int stage, int section) {
        // The question is selected before the layer is shown, so the screen comes up on the new
        // selection and not on the one before it.
        Game().Flow().Select(stage, section);
        Layers().SetLayer("ShindanSummaryPlayLayer");
        STEP(H().RunFrames(2));
    }

    /// On the cushion: past its trap or interstitial, then `button`.
    void OnCushion(const std::string& button) {
        STEP(H().UntilLayer("CushionLayer", 3));
        // The trap and the interstitial come up some time after the screen does. Without this wait
        // the two checks below could look too early, and the button would then be tapped under an
        // ad.
        STEP(H().Wait(2));
        // The result is read through .ok and not through STEP, because a missing ad is a normal
        // case here and must not fail the test.
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.3));
        }
        if (H().ExpectVisible("CushionLayer/Trap").ok) {
            STEP(H().Tap("Trap/btn_close"));
            STEP(H().Wait(0.3));
        }
        STEP(H().Tap(button));
    }
};

TEST_F(DiagnosisTest, BothDiagnosesArePlayedFromAFirstLaunchToTheStageSelect) {
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis());
    // With the variable unset the text is empty, and the lambda below then takes no screenshots.
    const std::string shots = std::getenv("MYSTERY_SCREENSHOTS") ? std::getenv("MYSTERY_SCREENSHOTS") : "";
    const auto shot = [&](const char* name) {
        if (!shots.empty()) STEP(H().Screenshot(shots + "/" + name + ".png"));
    };
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    STEP(H().Tap("OpeningLayer"));
    STEP(H().UntilLayer("PlayLayer", 3));
    STEP(H().Wait(0.6));
    const Section& single = Stages()[0].Section[0];
    STEP(H().ExpectText("QuestionBox/Text", single.Question));
    STEP(H().ExpectText("ShindanSelect/btn_A/Text", single.AnswerFor(1)->Answer));

    // B, then no, then D: nothing is chosen until yes.
    STEP(H().Tap("ShindanSelect/btn_B"));
    STEP(H().Wait(0.4));
    STEP(H().ExpectVisible("ShindanConfirm"));
    STEP(H().Tap("ShindanConfirm/btn_no"));
    STEP(H().Wait(0.4));
    STEP(H().ExpectHidden("ShindanConfirm"));
    // -1 stands for no answer chosen. It must survive both the pick of B and the "no".
    EXPECT_EQ(Game().SelectedShindanNum, -1);
    STEP(H().Tap("ShindanSelect/btn_D"));
    STEP(H().Wait(0.4));
    EXPECT_EQ(PictureOf("Layers/PlayLayer/ShindanConfirm/ImageBg/resultImage"), "illust/result/type_recorder");
    EXPECT_EQ(PictureOf("Layers/PlayLayer/ShindanConfirm/ImageBg/SelectedImage"), "illust/choice_D");
    shot("diagnosis_confirm_panel");
    EXPECT_EQ(Game().SelectedShindanNum, -1);
    STEP(H().Tap("ShindanConfirm/btn_yes"));
    // Answers are numbered from 1, so D is 4. The result picture checked later belongs to the same
    // answer, AnswerFor(4).
    EXPECT_EQ(Game().SelectedShindanNum, 4);
    STEP(H().UntilLayer("ConfirmLayer", 3));
    STEP(H().ExpectText("StageName", Stages()[0].StageName));
    shot("diagnosis_confirm");
    STEP(H().Wait(0.5));
    STEP(H().Tap("btn_result"));
    STEP(H().UntilLayer("ResultLayer", 3));
    STEP(H().Wait(0.5));
    EXPECT_EQ(PictureOf("Layers/ResultLayer/answerImage/resultImage"), "illust/result/type_recorder");
    STEP(H().ExpectText("explane/Text", single.AnswerFor(4)->Result));
    shot("diagnosis_result");
    STEP(H().Tap("btn_next"));

    // The longer diagnosis: every question, one "no" on the cushion along the way.
    STEP(H().UntilLayer("ShindanSummaryPlayLayer", 3));
    const StageData& multi = Stages()[1];
    int score = 0;
    for (std::size_t q = 0; q < multi.Section.size(); ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        STEP(H().UntilLayer("ShindanSummaryPlayLayer", 3));
        STEP(H().Wait(0.5));
        STEP(H().ExpectText("stageText", "Q." + std::to_string(q + 1)));
        STEP(H().ExpectText("stage_clear/clear_text",
                            std::to_string(q + 1) + "/" + std::to_string(multi.Section.size())));
        STEP(H().ExpectText("QuestionBox/Text", multi.Section[q].Question));
        // The picks run through A, B, C, D and start again: q = 0 gives 1 (A), q = 3 gives 4 (D),
        // q = 4 gives 1 again. Different buttons are used so that a mix-up of choices shows in the
        // score.
        const int pick = static_cast<int>(q % 4) + 1;
        STEP(H().ExpectText("ShindanSelect/btn_A/Text", multi.Section[q].ChoiceFor(1)->Choice));
        if (q == 0) shot("diagnosis_question");
        // On the second question D is picked and taken back with "no", then B is picked below.
        // Only B is added to the expected score, so points of D left behind would show in the
        // final comparison.
        if (q == 1) {
            STEP(H().Tap("ShindanSelect/btn_D"));
            ASSERT_NO_FATAL_FAILURE(OnCushion("btn_no"));
            STEP(H().UntilLayer("ShindanSummaryPlayLayer", 3));
            STEP(H().Wait(0.5));
            STEP(H().ExpectText("stageText", "Q.2")); // back to the same question
        }
        // Turns the number into the button's letter: pick 2 gives 'A' + 1, which is btn_B.
        STEP(H().Tap("ShindanSelect/btn_" + std::string(1, static_cast<char>('A' + pick - 1))));
        score += multi.Section[q].ChoiceFor(pick)->Score;
        if (q == 0) {
            STEP(H().UntilLayer("CushionLayer", 3));
            STEP(H().Wait(0.8));
            shot("diagnosis_cushion");
        }
        ASSERT_NO_FATAL_FAILURE(OnCushion("btn_yes"));
    }
    EXPECT_EQ(Game().ShindanScore, score);
    STEP(H().UntilLayer("ConfirmLayer", 3));
    STEP(H().Wait(0.5));
    // After a video watched to its end.
    STEP(H().Tap("btn_movie"));
    // The video runs for its own length, so the test waits for the log line that reports its end.
    // The overlay is then closed if it is still up.
    STEP(H().UntilLog("### Shindan Result Completed", 10));
    STEP(H().Wait(0.5));
    if (H().ExpectVisible("SdkOverlay/Rewarded").ok) {
        STEP(H().Tap("SdkOverlay/Rewarded/btn_close"));
    }
    STEP(H().UntilLayer("ResultLayer", 3));
    STEP(H().Wait(0.5));
    // The expected result is looked up from the score summed by the test, not from the one the
    // game kept, so the screen is checked against an independent total.
    const QuizResult* result = QuizResult::Pick(multi.Results, score);
    ASSERT_NE(result, nullptr);
    STEP(H().ExpectText("explane/Text", result->Text));
    // The picture path has no file extension while the content's image name has one, so the last
    // four characters are cut: "name.png" becomes "name".
    EXPECT_EQ(PictureOf("Layers/ResultLayer/answerImage/resultImage"),
              "illust/result/" + result->Image.substr(0, result->Image.size() - 4));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("StageSelectLayer", 3));

    // The game is shut down before its save is read, so the file holds the final state.
    Quit();
    std::ifstream file(data.Path() / "diagnosis" / "save.json");
    // A successful open() clears the error left by the first attempt, so the assertion below
    // judges whichever path was tried last.
    if (!file) file.open(data.Path() / "save.json");
    ASSERT_TRUE(file) << "a save file";
    const nlohmann::json records = nlohmann::json::parse(file)["game_manager"]["level_save_data"];
    ASSERT_EQ(records.size(), 2u);
    for (const nlohmann::json& record : records)
        EXPECT_EQ(record["status"], 2) << record.dump();
}

TEST_F(DiagnosisTest, TheSingleQuestionJudgesOnceAndAYesWithNothingPickedDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis());
    QuietAds();
    Game().Flow().Select(0, 0);
    Layers().SetLayer("PlayLayer");
    STEP(H().RunFrames(2));
    auto& screen = Screen<ShindanLayer>("PlayLayer");
    // The handler is called directly, because the confirm panel with its yes button is not open
    // yet. With nothing picked it must neither choose an answer nor leave the screen.
    screen.OnPointerBtnYes();
    STEP(H().Wait(0.5));
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_EQ(Game().SelectedShindanNum, -1);

    screen.OnPointerShindanBtn(2);
    screen.OnPointerShindanBtn(3); // while the first waits for its yes
    // The pick is held by the screen itself until yes copies it to the game, so SelectedItemNum()
    // is 2 here while SelectedShindanNum is still -1.
    EXPECT_EQ(screen.SelectedItemNum(), 2);
    STEP(H().Wait(0.4));
    // Read before the yes, so that the check below measures the increase and does not depend on
    // the starting value.
    const int cleared = Game().GetLevelSaveData(0)->clearLevel;
    screen.OnPointerBtnYes();
    // The second yes and the late pick arrive before another frame has run, when the screen has
    // not changed yet. Neither may record again or replace answer 2.
    screen.OnPointerBtnYes();
    screen.OnPointerShindanBtn(1);
    EXPECT_EQ(Game().SelectedShindanNum, 2);
    EXPECT_EQ(Game().GetLevelSaveData(0)->clearLevel, cleared + 1) << "recorded once";
    EXPECT_EQ(Game().GetLevelSaveData(0)->status, LevelSaveData::STATUS_CLEAR);
    EXPECT_EQ(Game().Flow().Stage(), 1) << "the next stage is selected";
    STEP(H().Wait(0.6));
    STEP(H().ExpectLayer("ConfirmLayer"));

    // Any number but 1 to 3 shows the last background.
    const std::pair<int, const char*> backgrounds[] = {
        {1, "illust/choice_A"}, {2, "illust/choice_B"},  {3, "illust/choice_C"}, {4, "illust/choice_D"},
        {0, "illust/choice_D"}, {-1, "illust/choice_D"}, {9, "illust/choice_D"}};
    for (const auto& [num, picture] : backgrounds)
        EXPECT_EQ(ShindanLayer::SetAnswerBGImage(num), picture) << num;
}

// Eight questions capped at five by the remote count, each answered once and counted once, and the
// install-tracking milestone of a question reached twice sent once.
TEST_F(DiagnosisTest, ACappedDiagnosisEndsAfterItsLastCountedQuestion) {
    std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/diagnosis.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    nlohmann::json& sections = doc["data"][1]["section"];
    // Two copies of the first question bring the list to eight, which is asserted after the boot.
    // The cap of five is thus really smaller than the list.
    for (int i = 6; i < 8; ++i)
        sections.push_back(sections[0]);
    // Both status blocks get the same values, so the test does not depend on which of them the
    // game reads on this platform.
    for (const char* key : {"status", "status_android"}) {
        doc[key]["stage_count"] = 5;
        doc[key]["tenjin_stage_id"] = 3; // the second question of the long diagnosis (turn 3)
    }
    data.Write("content.json", doc.dump());
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis("file://" + (data.Path() / "content.json").string()));
    QuietAds();
    ASSERT_EQ(Stages()[1].Section.size(), 8u);
    ASSERT_NO_FATAL_FAILURE(ShowQuestion(1, 0));
    for (int q = 0; q < 5; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        STEP(H().UntilLayer("ShindanSummaryPlayLayer", 3));
        STEP(H().Wait(0.3));
        STEP(H().ExpectText("stage_clear/clear_text", std::to_string(q + 1) + "/5"));
        STEP(H().Tap("ShindanSelect/btn_A"));
        STEP(H().Tap("ShindanSelect/btn_B")); // counts nothing: the first pick is on its way
        EXPECT_EQ(Game().SelectedShindanNum, 1);
        // The second question is answered twice, with a "no" in between. This is what makes its
        // milestone come up twice and would expose points counted double.
        if (q == 1) {
            ASSERT_NO_FATAL_FAILURE(OnCushion("btn_no"));
            STEP(H().UntilLayer("ShindanSummaryPlayLayer", 3));
            STEP(H().Wait(0.3));
            STEP(H().Tap("ShindanSelect/btn_A"));
        }
        ASSERT_NO_FATAL_FAILURE(OnCushion("btn_yes"));
        // Called on the screen object, since the first yes may already have led away from it. A
        // second advance would skip a question.
        Screen<CushionLayer>("CushionLayer").OnPointerClickBtnYes(); // a second yes
        // After q = 0 the section is 1, and after q = 3 it is 4. After the last counted question,
        // q = 4, it is back at 0 and not at 5, although the list goes on.
        EXPECT_EQ(Game().Flow().Section(), q + 1 < 5 ? q + 1 : 0);
    }
    STEP(H().UntilLayer("ConfirmLayer", 3));
    EXPECT_EQ(Game().GetLevelSaveData(1)->status, LevelSaveData::STATUS_CLEAR);
    EXPECT_EQ(Game().GetLevelSaveData(1)->clearLevel, 5);
    int score = 0;
    for (int q = 0; q < 5; ++q)
        score += Stages()[1].Section[static_cast<std::size_t>(q)].ChoiceFor(1)->Score;
    EXPECT_EQ(Game().ShindanScore, score) << "each question's points once";
    // The turn number runs on across the diagnoses: the single question is turn 1, so the long
    // one's second question is turn 3.
    EXPECT_EQ(InstallEvents(3), 1u);
}

TEST_F(DiagnosisTest, TheCushionsTrapHoldsYesAndNoBackAndIsDroppedWhenTheListIsTaken) {
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis());
    QuietAds();
    // Undoes part of QuietAds: with a count of 1 the trap is due on the very first cushion, and
    // TrapTime of 1 keeps the waits below short.
    RemoteStatus().TrapCount = 1;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 1;
    ASSERT_NO_FATAL_FAILURE(ShowQuestion(1, 0));
    STEP(H().Tap("ShindanSelect/btn_C"));
    STEP(H().UntilLayer("CushionLayer", 2));
    auto& cushion = Screen<CushionLayer>("CushionLayer");
    // True as soon as the cushion is shown, before the trap can be seen. Yes and no are pressed in
    // that gap and must be held back as they would be under an open trap.
    EXPECT_TRUE(cushion.OpenTrap());
    cushion.OnPointerClickBtnYes();
    cushion.OnPointerClickBtnNo();
    STEP(H().Wait(1.2));
    STEP(H().ExpectLayer("CushionLayer"));
    EXPECT_EQ(Game().Flow().Section(), 0);
    STEP(H().ExpectVisible("CushionLayer/Trap"));
    // The header's list leaves at once and takes the open trap down.
    STEP(H().Tap("Header/btn_list"));
    STEP(H().UntilLayer("ListLayer", 2));
    STEP(H().ExpectHidden("CushionLayer/Trap"));

    // A trap still due when the list is taken never opens.
    ASSERT_NO_FATAL_FAILURE(ShowQuestion(1, 0));
    STEP(H().Tap("ShindanSelect/btn_C"));
    STEP(H().UntilLayer("CushionLayer", 2));
    EXPECT_TRUE(cushion.OpenTrap());
    // -7 is a marker that no drawing would give. A trap that opened would overwrite it, so finding
    // it unchanged after 1.5 s, longer than TrapTime, shows that the pending trap was dropped and
    // not merely hidden.
    Game().CurrentTrapRectangle = -7;
    STEP(H().Tap("btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(1.5));
    EXPECT_EQ(Game().CurrentTrapRectangle, -7) << "no trap rectangle was drawn";
    STEP(H().ExpectHidden("CushionLayer/Trap"));
}

TEST_F(DiagnosisTest, TheConfirmScreensButtonsWaitOnlyForATrapThatIsDueOrOpen) {
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis());
    QuietAds();
    RemoteStatus().TrapTime = 1;
    Game().Flow().Select(1, 0);
    auto& confirm = Screen<ConfirmLayer>("ConfirmLayer");
    for (const bool isTrap : {false, true}) {
        SCOPED_TRACE(isTrap ? "with its trap" : "without a trap");
        // QuietAds left TrapOn at 0, so this flag alone decides whether the screen has a trap. It
        // is set before the layer is shown.
        confirm._isTrap = isTrap;
        Layers().SetLayer("ConfirmLayer");
        STEP(H().RunFrames(2));
        STEP(H().Tap("btn_result"));
        // Longer than TrapTime, so a trap that is due has opened by now. Without one, the tap
        // above has already been enough to leave, and no second tap is made.
        STEP(H().Wait(1.2));
        if (isTrap) {
            STEP(H().ExpectLayer("ConfirmLayer"));
            STEP(H().ExpectVisible("ConfirmLayer/Trap"));
            STEP(H().Tap("Trap/btn_close"));
            STEP(H().ExpectHidden("ConfirmLayer/Trap"));
            STEP(H().Tap("btn_result"));
        }
        STEP(H().UntilLayer("ResultLayer", 2));
    }
}

// The item mode's "next" on the cushion goes by position, not by the sections' numbers, and records each
// section before the last as the next screen records a clear.
TEST_F(DiagnosisTest, TheCushionsNextAdvancesByPositionAndRecordsEachSection) {
    ASSERT_NO_FATAL_FAILURE(BootDiagnosis());
    QuietAds();
    std::vector<Section>& sections = Stages()[1].Section;
    sections.resize(3);
    for (const int id : {0, 1, 2})
        sections[static_cast<std::size_t>(id)].SectionID = 9 - 4 * id; // 9, 5, 1
    // Puts the recorded progress at the start of stage 1, so that each "next" below moves
    // LastCompletedSection on by exactly one.
    Game().LastCompletedLevel = 1;
    Game().LastCompletedSection = 0;
    auto& cushion = Screen<CushionLayer>("CushionLayer");
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE(section);
        Game().Flow().Select(1, section);
        Layers().SetLayer("CushionLayer");
        STEP(H().RunFrames(2));
        cushion.OnPointerClickBtnNext();
        cushion.OnPointerClickBtnNext(); // once per showing
        EXPECT_EQ(Game().Flow().Section(), section + 1);
        EXPECT_EQ(Game().LastCompletedSection, section + 1);
        EXPECT_EQ(Game().GetLevelSaveData(1)->clearLevel, section + 1);
        EXPECT_TRUE(Game().Flow().IsNext());
        // The default of -1 differs from both expected values, 1 and 2, so a key that was never
        // written cannot pass.
        EXPECT_EQ(app->GetPrefs().GetInt("LAST_PLAYED_SECTION", -1), section + 1);
    }
    // Index 2 is the last of the three sections, so "next" has no position left to move to and
    // goes on to NextLayer instead.
    Game().Flow().SelectSection(2);
    Layers().SetLayer("CushionLayer");
    STEP(H().RunFrames(2));
    cushion.OnPointerClickBtnNext();
    STEP(H().UntilLayer("NextLayer", 2)); // which records the last section and completes the stage
    EXPECT_EQ(Game().GetLevelSaveData(1)->status, LevelSaveData::STATUS_CLEAR);
}

} // namespace
