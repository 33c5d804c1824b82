// The quiz edition played as a player plays it: from a first launch through every case to the stage select,
// with misses along the way; what the quiz and score screens show and what the save holds at the end.
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "e2e/GameFixture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/modes/QuizPlayLayer.h"
#include "screens/modes/ScoreLayer.h"
#include "ui/LayerManager.h"

namespace {

// Shared steps for the quiz tests. Answer plays one question through its result screen and relies
// on AwaitChoices and CloseInterstitial; Show jumps straight to a question. A fatal assertion
// returns only from the function it stands in, so callers wrap these helpers in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
class QuizEditionTest : public GameFixture {
protected:
    int reviewPrompts = 0;
    // Numbers the retry screenshots from 1. It rises only while MYSTERY_SCREENSHOTS is set, so it
    // is no count of the retries played.
    int retries = 0;

    void BootQuiz() {
        engine::RunOptions options;
        options.edition = "quiz";
        ASSERT_NO_FATAL_FAILURE(Boot(options));
    }

    // Fetched by name and then cast, because the tests need the quiz type's own currentSectionData
    // and ShowQuestion.
    QuizPlayLayer& Quiz() {
        auto* layer = dynamic_cast<QuizPlayLayer*>(LayerManager::Find(&E())->GetLayer("PlayLayer"));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    // Returns the live settings by reference, so an assignment changes what the running app holds.
    // The review test sets its count through Status, not StatusAndroid.
    Status& RemoteStatus() { return *RemoteDataManager::Content(E()).remoteData->StatusAndroid; }
    // Live data as well: a test edits a stage here and then calls Show, so that the question is
    // shown with the change.
    std::vector<StageData>& Stages() { return *RemoteDataManager::NumberedStages(E()); }
    // The path is relative to the play layer: "choice/choice2" looks up
    // "Layers/PlayLayer/choice/choice2".
    engine::Node* Node(const std::string& path) { return app->Canvas()->Find("Layers/PlayLayer/" + path); }
    // Choices are numbered from 1 to 4. One that has not popped in yet has scale 0, one that has
    // popped in fully has scale 1.
    float ChoiceScale(int n) { return Node("choice/choice" + std::to_string(n))->Rect().localScale.x; }
    engine::Text& Label(int n) {
        return *Node("choice/choice" + std::to_string(n) + "/Text")->GetComponent<engine::Text>();
    }

    /// Booted to the top with no ad due and the how-to seen.
    void BootQuiet() {
        ASSERT_NO_FATAL_FAILURE(BootQuiz());
        STEP(H().UntilLayer("TopLayer", 10));
        RemoteStatus().TrapOn = 0;
        RemoteStatus().RectangleOn = 0;
        // A count of 1000 is far beyond the few screens a test shows, so no interstitial comes
        // due.
        RemoteStatus().InterstitialCount = 1000;
        Game().IsTutorialPlayed = true;
    }

    /// Shows question `section` of stage `stage` as the list would.
    void Show(int stage, int section) {
        // Stage and section count from 0. The selection comes before SetLayer, so the layer opens
        // on the chosen question.
        Game().Flow().Select(stage, section);
        LayerManager::Find(&E())->SetLayer("PlayLayer");
        STEP(H().RunFrames(1));
    }

    ScoreLayer& Score() { return *dynamic_cast<ScoreLayer*>(LayerManager::Find(&E())->GetLayer("ScoreLayer")); }
    GameManager& Game() { return *GameManager::Find(&E()); }

    /// Waits for the four choices to have popped in after the question is typed.
    void AwaitChoices() {
        const std::string question = Quiz().currentSectionData.Question;
        STEP(H().Wait(0.1));
        // Looks up to 400 times, 6 frames apart, so for 2400 frames at most, and leaves as soon as
        // the text on screen equals the whole question.
        for (int i = 0; i < 400; ++i) {
            auto* text = app->Canvas()->FindComponentOrNull<engine::Text>("Layers/PlayLayer/question/questionText");
            if (text && text->GetText() == question) break;
            STEP(H().RunFrames(6));
        }
        // The pop-in starts once the typing is done; the empty-question test shows that 0.6 s is
        // enough for all four choices to reach full size.
        STEP(H().Wait(0.6));
        // Every fifth question shown asks for a review first.
        if (H().ExpectDialog("ReviewDialog").ok) {
            ++reviewPrompts;
            STEP(H().Tap("btn_close"));
            STEP(H().Wait(0.8));
        }
    }

    /// Closes the full-screen ad when the screen just shown brought one.
    void CloseInterstitial() {
        // Only the ok of the check is read, so a screen without an ad is an ordinary case and
        // nothing happens.
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.5));
        }
    }

    /// Answers the shown question with `choice`; the result screen, its "next" and the screen after it.
    void Answer(int choice, bool correct) {
        ASSERT_NO_FATAL_FAILURE(AwaitChoices());
        STEP(H().Tap("choice/choice" + std::to_string(choice)));
        // A judged answer stays on the play screen for a second before its result layer comes,
        // hence the limit of three.
        STEP(H().UntilLayer(correct ? "ClearLayer" : "MissLayer", 3));
        STEP(H().Wait(2.5)); // past a trap that may be due
        if (H().ExpectVisible(std::string(correct ? "ClearLayer" : "MissLayer") + "/Trap").ok) {
            // The clear screen's trap ignores a close within its first half second, so that time
            // has to pass before the tap.
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        // After a right answer this leads to NextLayer, which the caller checks and leaves; only
        // the way through a miss is finished here.
        STEP(H().Tap("btn_next"));
        if (!correct) {
            STEP(H().UntilLayer("RetryLayer", 3));
            STEP(H().Wait(1));
            // Done before the retry button is tapped, since a full-screen ad would lie over it.
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            if (const char* dir = std::getenv("MYSTERY_SCREENSHOTS"))
                STEP(H().Screenshot(std::string(dir) + "/retry_" + std::to_string(++retries) + ".png"));
            // Retry brings the same question back, so the caller can call Answer again straight
            // away.
            STEP(H().Tap("btn_retry"));
            STEP(H().UntilLayer("PlayLayer", 3));
        }
    }
};

TEST_F(QuizEditionTest, EveryCaseIsPlayedToTheStageSelectWithTheScoreTheMissesEarn) {
    ASSERT_NO_FATAL_FAILURE(BootQuiz());
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    STEP(H().Tap("OpeningLayer"));
    STEP(H().UntilLayer("PlayLayer", 3));
    // A first launch opens the how-to over the first question; it has to be closed before the
    // choices can be used.
    STEP(H().UntilDialog("TutorialDialog", 3));
    STEP(H().Wait(0.6));
    STEP(H().Tap("btn_close"));

    // Misses per case: none, two, and five; each miss is retried until the right choice.
    const std::vector<int> missesPerCase = {0, 2, 5};
    // Lined up with missesPerCase by index: no miss lights 5 icons, two misses light 4 and five
    // misses light 2.
    const std::vector<int> litIcons = {5, 4, 2};
    const std::vector<std::string> lines = {"一度も間違えずに解き明かした。まさに名探偵の推理だ！",
                                            "少し迷ったが、見事に真相へたどり着いた。",
                                            "回り道をしたけれど、最後まであきらめなかった。次は一直線に！"};
    const auto& stages = RemoteDataManager::GetData(&E());
    ASSERT_EQ(stages.size(), 3u);
    for (std::size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("case " + std::to_string(s + 1));
        int misses = missesPerCase[s];
        for (std::size_t q = 0; q < stages[s].Section.size(); ++q) {
            SCOPED_TRACE("question " + std::to_string(q + 1));
            STEP(H().ExpectLayer("PlayLayer"));
            STEP(H().ExpectText("stage_clear/clear_text",
                                std::to_string(q + 1) + "/" + std::to_string(stages[s].Section.size())));
            const int correct = stages[s].Section[q].CorrectId;
            // At the first question the condition holds until misses reaches 0, so a case's misses
            // all fall there: case 3 misses its first question five times and answers the others
            // right at once.
            while (misses > 0 && (q == 0 || misses > 1)) {
                // Picks the id after the right one and wraps within 1 to 4: 2 gives 3, and 4 gives
                // 1. The result is never the right choice.
                ASSERT_NO_FATAL_FAILURE(Answer(correct % 4 + 1, false));
                --misses;
            }
            ASSERT_NO_FATAL_FAILURE(Answer(correct, true));
            STEP(H().UntilLayer("NextLayer", 3));
            STEP(H().Wait(1.5));
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            STEP(H().Tap("btn_next"));
            // After the last question of a case "next" leads to the score screen, so there is no
            // play layer to wait for.
            if (q + 1 < stages[s].Section.size()) {
                STEP(H().UntilLayer("PlayLayer", 3));
            }
        }
        STEP(H().UntilLayer("ScoreLayer", 3));
        STEP(H().Wait(2));
        EXPECT_EQ(Score().LitIcons(), litIcons[s]);
        STEP(H().ExpectText("resultText", lines[s]));
        if (const char* dir = std::getenv("MYSTERY_SCREENSHOTS"); dir && s == 1) {
            STEP(H().Screenshot(std::string(dir) + "/quiz_score.png"));
        }
        STEP(H().Tap("btn_next"));
        // The score screen leads on to the next case's first question, and after the last case to
        // the stage select.
        STEP(H().UntilLayer(s + 1 < stages.size() ? "PlayLayer" : "StageSelectLayer", 3));
    }
    // The last case alone had five misses, so a 0 here shows that the counter is cleared by the
    // time a case is left.
    EXPECT_EQ(Game().StageMissCount, 0);
    // The app is quit before the save is read, so the file is looked at in its final state.
    Quit();
    // Saves of an edition live in its own folder where the build keeps them apart, else in the data folder.
    std::ifstream file(data.Path() / "quiz" / "save.json");
    if (!file) file.open(data.Path() / "save.json");
    ASSERT_TRUE(file) << "a save file";
    const nlohmann::json save = nlohmann::json::parse(file);
    const nlohmann::json& records = save["game_manager"]["level_save_data"];
    ASSERT_EQ(records.size(), 3u);
    // A stage gets status 2 when its last section is cleared, so all three records must carry it.
    for (const nlohmann::json& record : records)
        EXPECT_EQ(record["status"], 2) << record.dump();
}

// The first showing is the control: after 0.6 s the first choice still has scale 0, because the
// question is being typed. The same wait with an empty question must find all four at scale 1.
TEST_F(QuizEditionTest, AnEmptyQuestionPopsTheChoicesInAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    STEP(H().Wait(0.6));
    EXPECT_EQ(ChoiceScale(1), 0) << "still typing";
    Stages()[0].Section[0].Question.clear();
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    STEP(H().Wait(0.6));
    for (int n = 1; n <= 4; ++n)
        EXPECT_FLOAT_EQ(ChoiceScale(n), 1) << n;
}

TEST_F(QuizEditionTest, AJudgedAnswerWaitsItsSecondWithEveryOtherButtonOnlyClicking) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    // With a single character to type, the choices are ready after the 0.6 s wait below.
    Stages()[0].Section[0].Question = "？";
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    STEP(H().Wait(0.6));
    const int correct = Quiz().currentSectionData.CorrectId;
    // The judging of a choice logs "num = ". The count so far is kept, so that the check below
    // sees only what this test's taps add.
    const std::size_t judged = engine::Log::CountOf("num = ");
    STEP(H().Tap("choice/choice" + std::to_string(correct)));
    STEP(H().Wait(0.3));
    // A wrong choice, tapped while the right one is waiting; were it judged too, both log checks
    // below would fail.
    STEP(H().Tap("choice/choice" + std::to_string(correct % 4 + 1)));
    for (const char* button : {"btn_hint", "btn_question", "btn_setting"})
        STEP(H().Tap(button));
    // With the 0.3 s above, about 0.8 s have passed since the right choice was tapped, so the
    // checks still fall within its second of waiting.
    STEP(H().Wait(0.5));
    EXPECT_EQ(engine::Log::CountOf("num = "), judged + 1);
    EXPECT_EQ(engine::Log::CountOf("### 間違い！"), 0u);
    for (const char* dialog : {"HintDialog", "QuestionDialog", "ConfigDialog"})
        EXPECT_FALSE(H().ExpectDialog(dialog).ok);
    STEP(H().UntilLayer("ClearLayer", 1));
}

TEST_F(QuizEditionTest, TheMarkersSitThirtyApartAroundTheMiddleAndSurplusOnesHide) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    struct Case {
        std::size_t sections;
        std::vector<float> xs;
    };
    // A marker's x is 30 times its distance from the middle of the row. With two sections the
    // middle lies at index 0.5, which gives -15 and 15; with five it lies at index 2, which gives
    // -60 to 60.
    const Case cases[] = {{5, {-60, -30, 0, 30, 60}}, {2, {-15, 15}}, {3, {-30, 0, 30}}};
    // A copy, because the loop resizes the stage's own list. Its first section is the filler when
    // the list grows, as from two sections to three.
    const std::vector<Section> original = Stages()[0].Section;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        Stages()[0].Section.resize(c.sections, original.front());
        // The second question is shown because even the shortest case has one, so the lit marker
        // is the one at index 1 throughout.
        ASSERT_NO_FATAL_FAILURE(Show(0, 1));
        for (std::size_t i = 0; i < 5; ++i) {
            engine::Node* marker = Node("Progress/" + std::to_string(i + 1));
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->ActiveSelf(), i < c.sections) << i;
            if (i < c.sections) {
                EXPECT_FLOAT_EQ(marker->Rect().anchoredPosition.x, c.xs[i]) << i;
                EXPECT_EQ(marker->GetComponent<engine::Image>()->picture.path,
                          i == 1 ? "image/progress_on" : "image/progress_off");
            }
        }
    }
}

TEST_F(QuizEditionTest, TheReviewPromptComesAtEveryThirdQuestionShownWithACountOfThree) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    RemoteDataManager::Content(E()).remoteData->Status->ReviewCount = 3;
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    const std::size_t before = engine::Log::CountOf("### Review request");
    std::vector<int> prompts;
    // Show above was the first showing, so the count goes on at 2. A showing is known to have
    // prompted when it adds a line to the log.
    for (int shown = 2; shown <= 10; ++shown) {
        const std::size_t count = engine::Log::CountOf("### Review request");
        Quiz().ShowQuestion();
        if (engine::Log::CountOf("### Review request") > count) prompts.push_back(shown);
    }
    EXPECT_EQ(prompts, (std::vector<int>{3, 6, 9})) << "the showing itself was the first";
    EXPECT_EQ(engine::Log::CountOf("### Review request"), before + 3);
    // The six showings that follow are the 11th to the 16th. Without the flag the 12th and the
    // 15th would prompt, so an unchanged count proves that it works.
    Game().IsReviewDone = true;
    for (int i = 0; i < 6; ++i)
        Quiz().ShowQuestion();
    EXPECT_EQ(engine::Log::CountOf("### Review request"), before + 3) << "not once a review is given";
}

TEST_F(QuizEditionTest, TheDebugMarkFollowsTheRightChoiceAndTheLayoutsLabelsStandWithoutChoices) {
    ASSERT_NO_FATAL_FAILURE(BootQuiet());
    Game().isDebugMode = true;
    Stages()[0].Section[0].CorrectId = 2;
    Stages()[0].Section[1].CorrectId = 3;
    Stages()[0].Section[1].Choices.clear();
    // Taken before any question is shown in debug mode, as the colour that an unmarked label must
    // return to.
    const engine::Color plain = Label(1).GetColor();
    ASSERT_NO_FATAL_FAILURE(Show(0, 0));
    EXPECT_EQ(Label(2).GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Label(2).GetText(), Stages()[0].Section[0].ChoiceFor(2)->ChoiceName);
    // This question has no choices but still has a right id, so label 3 turns red while all four
    // labels keep the layout's empty text.
    ASSERT_NO_FATAL_FAILURE(Show(0, 1));
    EXPECT_EQ(Label(2).GetColor(), plain) << "the mark of the last question is gone";
    EXPECT_EQ(Label(3).GetColor(), (engine::Color{1, 0, 0, 1}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Label(n).GetText(), "") << "the layout's label, not the last question's";
}

} // namespace
