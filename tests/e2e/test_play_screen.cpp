// The play screen: from "はじめる" through the stage title and the question into live play, its markers, its
// buttons and the back key.
#include <cmath>

#include "e2e/PlayFixture.h"
#include "engine/base/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/FrontispieceLayer.h"
#include "screens/common/SetClearBg.h"
#include "ui/UIManager.h"
#include "util/Timer.h"

namespace {

// Gives a readable placeholder when the node is null or has no Text, so a comparison fails with
// "<no text>" in its message and the test doesn't crash on a null pointer.
std::string TextOf(const engine::Node* node) {
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no text>";
}

} // namespace

TEST_F(PlayTest, StartPlaysTheTitleThenTheQuestionAndPlayGoesLiveHalfASecondAfterItCloses) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    EXPECT_FALSE(H().TapIllust({100, 100}).ok) << "no illustration on the top screen";
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    // The origin for the 3.8 seconds measured below. It has to be taken right after EnterPlay,
    // since time spent in the checks or waits that follow counts towards the opening.
    const double entered = Now();
    engine::Node* image = Play().StageImageNode();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->Rect().localScale.x, 2);
    EXPECT_FLOAT_EQ(image->GetComponent<engine::Image>()->GetMaterialFloat("_EffectAmount"), 1);
    EXPECT_TRUE(Shown("Layers/PlayLayer/TouchBlock"));
    EXPECT_EQ(image->GetComponent<engine::Image>()->picture.path, "illust/stage/s1_1");
    EXPECT_EQ(Play().OriginalTextureSize().x, 750);
    EXPECT_EQ(Play().OriginalTextureSize().y, 1000);

    STEP(H().Wait(1));
    EXPECT_TRUE(Shown("Layers/PlayLayer/Title"));
    EXPECT_EQ(TextOf(Node("Layers/PlayLayer/StageText")), "CASE 1");
    EXPECT_EQ(TextOf(Node("Layers/PlayLayer/Title/txt_title")), Stages()[0].StageName);
    EXPECT_FALSE(Game().Flow().IsPlaying());

    STEP(H().UntilDialog("QuestionDialog", 5));
    // UntilDialog's 5 seconds is just a limit for giving up. This is the line that holds the
    // timing, accepting 3.7 to 3.9 seconds from entry.
    EXPECT_NEAR(Now() - entered, 3.8, 0.1);
    // The picture is read again 0.6 seconds after the dialog appears. With the values taken at
    // entry this fixes both ends of the animation: scale from 2 to 1 and effect amount from 1 to
    // 0, with the touch block gone by then.
    STEP(H().Wait(0.6));
    EXPECT_FLOAT_EQ(image->Rect().localScale.x, 1);
    EXPECT_FLOAT_EQ(image->GetComponent<engine::Image>()->GetMaterialFloat("_EffectAmount"), 0);
    EXPECT_FALSE(Shown("Layers/PlayLayer/TouchBlock"));
    STEP(H().ExpectText("explane/Text", Current().Question));
    // Nothing is cleared after a first launch, so the count starts at 0. The total of 36 is
    // written out here and has to follow the bundled cases if they grow or shrink.
    EXPECT_EQ(TextOf(Node("Layers/PlayLayer/stage_clear/clear_text")), "0/36");

    STEP(H().Tap("btn_close"));
    // The two waits bracket the half second. At 0.4 seconds after the tap play must still be off,
    // and at 0.4 + 0.15 = 0.55 it must be on.
    STEP(H().Wait(0.4));
    EXPECT_FALSE(Game().Flow().IsPlaying());
    STEP(H().Wait(0.15));
    EXPECT_TRUE(Game().Flow().IsPlaying());
    // Every control the play screen wires is in the standard layout.
    EXPECT_FALSE(engine::Log::Contains("対象のUIが見つかりません."));
}

// Checks the row for three section counts. Marker i of n stands at (i - (n - 1) / 2) * 120: with
// four sections that gives -180, -60, 60 and 180. The nodes are named from 1 while sections count
// from 0, so section 3 of the second case lights the node named "4".
TEST_F(PlayTest, MarkersAreCentredOneHundredTwentyApartWithTheCurrentSectionLit) {
    struct Case {
        int stage;
        int section;
        std::vector<float> xs;
    };
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    // The bundled cases have three, four and five sections.
    for (const Case& c :
         {Case{0, 1, {-120, 0, 120}}, Case{2, 3, {-180, -60, 60, 180}}, Case{9, 4, {-240, -120, 0, 120, 240}}}) {
        SCOPED_TRACE(c.stage);
        // The positions in the table hold for one section count. If the bundled case has another,
        // stop here, because the position checks below would only report follow-up failures.
        ASSERT_EQ(Stages()[c.stage].Section.size(), c.xs.size());
        // The section is chosen before the layer is shown, because nothing after SetLayer tells
        // the screen which marker to light.
        Game().Flow().Select(c.stage, c.section);
        Layers().SetLayer("PlayLayer");
        // Walks over the five marker nodes, not just the ones in use. The three-section case must
        // hide nodes 4 and 5, and the longer cases after it must bring them back on the same
        // screen.
        for (int i = 0; i < 5; ++i) {
            engine::Node* marker = Node("Layers/PlayLayer/Progress/" + std::to_string(i + 1));
            if (i >= static_cast<int>(c.xs.size())) {
                EXPECT_FALSE(marker->ActiveSelf()) << i;
                continue;
            }
            EXPECT_TRUE(marker->ActiveSelf()) << i;
            EXPECT_FLOAT_EQ(marker->Rect().anchoredPosition.x, c.xs[i]) << i;
            const bool current = i == c.section;
            EXPECT_EQ(marker->GetComponent<engine::Image>()->picture,
                      current ? Play()._progresOnImage : Play()._progresOffImage);
            const engine::Color colour = marker->Find("Text")->GetComponent<engine::Text>()->GetColor();
            EXPECT_EQ(colour.r, (current ? Play()._progresOnColor : Play()._progresOffColor).r) << i;
        }
    }
}

// The same key does two things in turn. With the question up it closes the dialog and the play
// screen stays; with no dialog up it leaves for the stage list and play stops.
TEST_F(PlayTest, TheBackKeyClosesTheQuestionAndThenLeavesForTheStageList) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    STEP(H().UntilDialog("QuestionDialog", 5));
    STEP(H().Wait(0.6));
    STEP(H().KeyBack());
    STEP(H().RunFrames(1));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    // Longer than the half second between closing the question and live play, so the next check
    // sees the state after that delay.
    STEP(H().Wait(0.6));
    EXPECT_TRUE(Game().Flow().IsPlaying());
    STEP(H().ExpectLayer("PlayLayer"));

    STEP(H().KeyBack());
    STEP(H().RunFrames(2));
    STEP(H().ExpectLayer("StageSelectLayer"));
    EXPECT_FALSE(Game().Flow().IsPlaying());
}

// The hint and settings dialogs share one loop and close by the back key. The question is handled
// apart, because it closes by its own button and must come back with the same text but without
// replaying the title.
TEST_F(PlayTest, HintSettingsAndQuestionButtonsPausePlayUntilTheirDialogCloses) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    for (const auto& [button, dialog] :
         {std::pair{"btn_hint", "HintDialog"}, std::pair{"btn_setting", "ConfigDialog"}}) {
        SCOPED_TRACE(button);
        STEP(H().Tap(button));
        // Read straight after the tap, before the dialog has had its 0.6 seconds: play has to stop
        // with the tap itself, not once the dialog is in place.
        EXPECT_FALSE(Game().Flow().IsPlaying());
        STEP(H().Wait(0.6));
        STEP(H().ExpectDialog(dialog));
        STEP(H().KeyBack());
        STEP(H().Wait(0.6));
        EXPECT_TRUE(UI().ShownDialogs().empty());
        EXPECT_TRUE(Game().Flow().IsPlaying());
        STEP(H().ExpectLayer("PlayLayer"));
    }

    STEP(H().Tap("btn_question"));
    EXPECT_FALSE(Game().Flow().IsPlaying());
    STEP(H().Wait(0.6));
    STEP(H().ExpectDialog("QuestionDialog"));
    STEP(H().ExpectText("explane/Text", Current().Question));
    EXPECT_FLOAT_EQ(Node("Layers/PlayLayer/Title")->Rect().localScale.y, 0) << "the title stays folded away";
    STEP(H().Tap("btn_close"));
    STEP(H().Wait(0.6));
    EXPECT_TRUE(Game().Flow().IsPlaying());
}

// Runs a three-second limit through one pause. The clock runs while play is open, holds still
// under the question, goes on when it closes, and brings up the miss screen when it passes the
// limit.
TEST_F(PlayTest, TheTimeLimitPausesUnderTheQuestionAndShowsTheMissScreenOnTimeUp) {
    Boot();
    for (const char* name : {"ClearLayer", "MissLayer"})
        AddStandInLayer(name);
    // The timer is attached after boot but before the play screen is entered, so that the screen
    // finds it. The GameTimer check below confirms that it took this very component.
    auto* timer = Node("Layers/PlayLayer")->AddComponent<Timer>();
    timer->_gameTime = 3;
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    ASSERT_EQ(Play().GameTimer(), timer);
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    EXPECT_TRUE(timer->IsCount);
    // The clock starts when the question closes and doesn't wait for live play, so about 0.6
    // seconds are gone by the time CloseQuestion returns.
    EXPECT_NEAR(timer->Time(), 0.6, 0.05);

    STEP(H().Tap("btn_question"));
    EXPECT_FALSE(timer->IsCount);
    STEP(H().Wait(1));
    // Same reading as before the wait: the full second under the question must not be counted.
    EXPECT_NEAR(timer->Time(), 0.6, 0.05);
    STEP(H().Tap("btn_close"));
    // Checked with no wait after the tap. The clock resumes at once, although IsPlaying needs
    // another half second.
    EXPECT_TRUE(timer->IsCount);

    // About 2.4 of the 3 seconds are left here, so the miss screen is due inside this limit.
    STEP(H().UntilLayer("MissLayer", 3));
    EXPECT_GT(timer->Time(), 3);
    // The clock stops on time-up. Had it kept running, or had the screen come late, the reading
    // would lie more than 0.05 past the limit.
    EXPECT_LT(timer->Time(), 3.05);
}

// Calls ShowQuestion directly and notes which calls add a request to the log. A ReviewCount of 3
// lets three questions pass and asks on the next, so the period is ReviewCount + 1 and twelve
// calls ask at 4, 8 and 12.
TEST_F(PlayTest, TheReviewRequestComesWithEveryFourthQuestionUntilTheReviewIsDone) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    RemoteDataManager::Content(E()).remoteData->Status->ReviewCount = 3;
    Game().IsReviewDone = false;
    std::vector<int> requested;
    for (int question = 1; question <= 12; ++question) {
        // The log keeps growing over the test, so a request is recognised by the count rising
        // during this one call, not by the line being present.
        const std::size_t before = engine::Log::CountOf("### Review request");
        Play().ShowQuestion();
        if (engine::Log::CountOf("### Review request") > before) requested.push_back(question);
    }
    EXPECT_EQ(requested, (std::vector<int>{4, 8, 12}));
    STEP(H().ExpectDialog("ReviewDialog")); // over the question

    Game().IsReviewDone = true;
    const std::size_t before = engine::Log::CountOf("### Review request");
    // Eight calls span two full periods of four, so a request would show up wherever the counter
    // stood when the review was marked done.
    for (int question = 0; question < 8; ++question)
        Play().ShowQuestion();
    EXPECT_EQ(engine::Log::CountOf("### Review request"), before);
}

// With the effect off the title comes as a separate card under OverUI. The order is title card,
// start dialog, question, and the picture stands at its normal scale from the start.
TEST_F(PlayTest, WithoutTheEffectTheTitleCardAndTheStartCardLeadToTheQuestion) {
    Boot();
    AddStandInLayer("ClearLayer");
    PlayLayer& play = *Node("Layers/PlayLayer")->GetComponent<PlayLayer>();
    // These switches are set before the play screen is entered, since they decide which opening it
    // runs.
    play._isEffect = false;
    play._isTitle = true;
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    STEP(H().RunFrames(1));
    engine::Node* overUI = Node("OverUI");
    ASSERT_EQ(overUI->ChildCount(), 1U);
    engine::Node* card = overUI->Child(0);
    // Stage 0 is numbered from 1 here as well, but the card writes it as "CASE01", while the title
    // over the picture reads "CASE 1".
    EXPECT_EQ(TextOf(card->Find("StageText")), "CASE01");
    EXPECT_EQ(TextOf(card->Find("Text")), Stages()[0].StageName);
    EXPECT_FLOAT_EQ(Play().StageImageNode()->Rect().localScale.x, 1);
    EXPECT_FALSE(Game().Flow().IsPlaying());

    STEP(H().UntilDialog("StartDialog", 4));
    // OverUI is counted a frame after the start dialog comes up, which leaves time for the card's
    // removal to take effect.
    STEP(H().RunFrames(1));
    EXPECT_EQ(overUI->ChildCount(), 0U);
    STEP(H().UntilDialog("QuestionDialog", 2.5));
    EXPECT_FALSE(Game().Flow().IsPlaying());
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
}

// The stage's place in _frontispieceNum picks the picture. Stage number 1 stands at index 1, so
// the picture at index 1, title_card, must show. The question follows the tap, not a delay.
TEST_F(PlayTest, AFrontispieceOpensTheQuestionWhenTapped) {
    Boot();
    PlayLayer& play = *Node("Layers/PlayLayer")->GetComponent<PlayLayer>();
    play._isEffect = false;
    play._isFrontispiece = true;
    play._frontispieceNum = {3, 1}; // the second entry is the first stage: its picture is the second
    // The pictures are set on the template before play is entered, because the node that later
    // appears under OverUI shows one of them.
    Node("Layers/PlayLayer/Templates/Frontispiece")->GetComponent<FrontispieceLayer>()->frontispieceSprite = {
        {"image/play/frontispiece_1"}, {"image/play/title_card"}};
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    STEP(H().RunFrames(1));
    engine::Node* overUI = Node("OverUI");
    ASSERT_EQ(overUI->ChildCount(), 1U);
    EXPECT_EQ(overUI->Child(0)->GetComponent<engine::Image>()->picture.path, "image/play/title_card");
    STEP(H().Wait(3));
    EXPECT_TRUE(UI().ShownDialogs().empty()) << "the frontispiece waits for its tap";

    STEP(H().TapAt(engine::Harness::CenterOf(*overUI->Child(0))));
    STEP(H().UntilDialog("QuestionDialog", 1));
    STEP(H().RunFrames(1));
    EXPECT_EQ(overUI->ChildCount(), 0U);
}

// In this mode a tap on the picture just moves the mark. The test marks a wrong spot first and the
// answer second, so a "correct" verdict proves that the button judges the latest mark and not the
// first.
TEST_F(PlayTest, WithAnAnswerButtonTapsOnlyPlaceTheMarkAndTheButtonJudgesTheLastOne) {
    Boot();
    AddStandInLayer("ClearLayer");
    AddStandInLayer("MissLayer");
    PlayLayer& play = *Node("Layers/PlayLayer")->GetComponent<PlayLayer>();
    play._answerPattern = PlayLayer::AnswerPattern::TapAnserButton;
    // The button is built by hand before play is entered. The screen must hide it at the start and
    // bring it up with the first mark.
    engine::Node* button = Node("Layers/PlayLayer")->CreateChild("AnswerButton");
    button->Rect().anchoredPosition = {0, -450};
    button->SetSize({300, 80});
    button->AddComponent<engine::Image>();
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    EXPECT_FALSE(button->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());

    STEP(TapWrong());
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(play.AnswerChecked());
    const engine::Vec2 first = Node("Layers/PlayLayer/AnswerIcon")->Rect().anchoredPosition;
    STEP(TapAnswer());
    EXPECT_NE(Node("Layers/PlayLayer/AnswerIcon")->Rect().anchoredPosition.x, first.x) << "the mark moves";
    // Longer than the 1.3 seconds a judged tap is given to reach its result in this file. Staying
    // on the play screen with no "$$$ answer at" line shows that neither tap was judged.
    STEP(H().Wait(1.5));
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_EQ(engine::Log::CountOf("$$$ answer at"), 0U);

    STEP(H().Tap("AnswerButton"));
    STEP(H().ExpectLog("correct"));
    STEP(H().UntilLayer("ClearLayer", 1.3));
}

// The background is chosen each time its node becomes active, from the section selected at that
// moment. The first case has three sections: 0 and 1 have another after them and take _setBg1, and
// 2 is the last and takes _setBg2.
TEST_F(PlayTest, TheResultBackgroundTellsWhetherTheStageGoesOn) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    engine::Node* node = Node("OverUI")->CreateChild("ResultBg");
    // Kept inactive until both pictures are set, so the first activation already finds them.
    node->SetActive(false);
    auto* image = node->AddComponent<engine::Image>();
    auto* bg = node->AddComponent<SetClearBg>();
    bg->_setBg1 = {"image/play/title_card"};
    bg->_setBg2 = {"image/play/frontispiece_1"};
    for (int section : {0, 1, 2}) {
        Game().Flow().SelectSection(section);
        node->SetActive(true);
        EXPECT_EQ(image->picture, section < 2 ? bg->_setBg1 : bg->_setBg2) << section;
        // Switched off again so that the next pass is a fresh activation and the choice is made
        // anew.
        node->SetActive(false);
    }
}

// Leaves one second into the title, once for the title over the picture and once for the separate
// card, each in a run of its own. Whatever the opening still had planned must end with the screen.
TEST_F(PlayTest, LeavingDuringTheTitleTakesItAlongAndNoQuestionFollowsOnTheNextScreen) {
    for (bool effect : {true, false}) {
        SCOPED_TRACE(effect ? "over the picture" : "title card");
        Boot();
        AddStandInLayer("StageSelectLayer");
        PlayLayer& play = *Node("Layers/PlayLayer")->GetComponent<PlayLayer>();
        play._isEffect = effect;
        play._isTitle = !effect;
        STEP(H().UntilLayer("TopLayer", 10));
        ASSERT_NO_FATAL_FAILURE(EnterPlay());
        STEP(H().Wait(1));
        STEP(H().KeyBack());
        STEP(H().RunFrames(2));
        STEP(H().ExpectLayer("StageSelectLayer"));
        // With the effect on, the question would have come 3.8 seconds after entry. One second
        // before the back key plus these five goes well past that, so a leftover step would show
        // itself here.
        STEP(H().Wait(5));
        EXPECT_TRUE(UI().ShownDialogs().empty());
        EXPECT_EQ(Node("OverUI")->ChildCount(), 0U);
        EXPECT_FALSE(Game().Flow().IsPlaying());
        Quit();
    }
}

// Leaves while a judged tap is waiting for its result screen. The pending result is dropped, but
// the judgement stays recorded. The second visit must accept a tap again and still count the first
// attempt as a miss.
TEST_F(PlayTest, BackBetweenTheTapAndItsResultDropsTheResultAndTheNextVisitTakesTapsAgain) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    STEP(TapWrong());
    // Inside the gap between the tap and its result, so the back key arrives while the miss screen
    // is still pending.
    STEP(H().Wait(0.5));
    STEP(H().KeyBack());
    STEP(H().Wait(1.5));
    STEP(H().ExpectLayer("StageSelectLayer")); // the miss screen never came
    EXPECT_EQ(Game().GetFirstCheck(0, 0), std::optional<bool>(false)) << "the wrong tap stays the first attempt";

    Layers().SetLayer("PlayLayer");
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    // The wrong tap of the first visit is already in the log, so the new tap is measured against
    // this count.
    const std::size_t judged = engine::Log::CountOf("$$$ answer at");
    STEP(TapAnswer());
    EXPECT_EQ(engine::Log::CountOf("$$$ answer at"), judged + 1);
    STEP(H().UntilLayer("ClearLayer", 1.3));
    EXPECT_EQ(Game().GetFirstClearCount(0), 0) << "no first-try clear after a miss";
}

// Follows the picture over one section change. The new picture s1_2 lies fully transparent over
// s1_1 while the question is open, and reaches full opacity once the question has closed and the
// fade time has passed.
TEST_F(PlayTest, WithTheFadeEachLaterSectionFadesInOverThePreviousPictureOnceItsQuestionCloses) {
    Boot();
    AddStandInLayer("ClearLayer");
    PlayLayer& play = *Node("Layers/PlayLayer")->GetComponent<PlayLayer>();
    play._isFadeStageImage = true;
    // Created before play is entered, as the screen needs this second image to hold the previous
    // picture.
    engine::Node* before = Node("Layers/PlayLayer/Illustration")->CreateChild("BeforeStageImage");
    auto* beforeImage = before->AddComponent<engine::Image>();
    beforeImage->raycastTarget = false; // under the illustration, as a layout puts it
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    auto* image = Play().StageImageNode()->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetColor().a, 1) << "the first section has nothing to fade from";
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    STEP(TapAnswer());
    STEP(H().UntilLayer("ClearLayer", 1.3));

    ASSERT_NO_FATAL_FAILURE(NextAsTheNextScreenDoes());
    EXPECT_TRUE(Play().IsFadeStageImage());
    EXPECT_EQ(image->picture.path, "illust/stage/s1_2");
    EXPECT_EQ(beforeImage->picture.path, "illust/stage/s1_1");
    EXPECT_EQ(image->GetColor().a, 0);
    // The old picture takes the height of the new one's node, so the two line up during the fade.
    EXPECT_EQ(before->Size().y, Play().StageImageNode()->Size().y);
    ASSERT_NO_FATAL_FAILURE(CloseQuestion());
    STEP(H().Wait(PlayLayer::FADE_STAGE_IMAGE_SECONDS));
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
}
