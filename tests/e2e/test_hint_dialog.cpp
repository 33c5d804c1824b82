// The hint dialog over the bundled content: free, review, video and questionnaire routes, the markers of
// the stage record and the way back to play.
#include <algorithm>

#include "dialogs/HintDialog.h"
#include "dialogs/QandADialog.h"
#include "e2e/DialogsFixture.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Image.h"
#include "ui/Header.h"

namespace {

// The hint text lies outside the cover, and the dialog fills it in even while the cover is up: the
// twelve-section test below reads it for sections that are still covered.
constexpr const char* COVER = "Dialogs/HintDialog/cover";
constexpr const char* PROMPT = "Dialogs/HintDialog/cover/Text";
constexpr const char* HINT_TEXT = "Dialogs/HintDialog/explane/Text";

} // namespace

// Adds hint shortcuts to the shared dialog fixture. They look nodes and content up afresh at each
// call, so they need a booted game, and after a Quit() they work again only once the next boot is
// done.
class HintDialogTest : public DialogsTest {
protected:
    HintDialog& Hint() { return *Node("Dialogs/HintDialog")->GetComponent<HintDialog>(); }
    bool Covered() { return Shown(COVER); }
    // Both indexes count from zero and are not checked. The text comes from the stage list as it
    // stands now, so it includes any change a test has made to the content.
    std::string BundledHint(int stage, int section) { return Stages()[stage].Section[section].Hint; }
    /// Taps the cover's hint button of the open dialog.
    void TapHint() { STEP(H().Tap("Dialogs/HintDialog/cover/hint")); }
    // A fatal failure inside a void helper such as this leaves only the helper, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Close() { STEP(H().Tap("Dialogs/HintDialog/btn_close")); }
};

// Walks one installation through the whole ladder. HintCount, the number of hints unlocked so far,
// picks the route: 0 to 2 are free, 3 asks for a review or a video, and 4 onward asks for the
// questionnaire. Both cases share all steps but the fourth.
TEST_F(HintDialogTest, AFreshInstallationOpensThreeFreeHintsThenTakesTheRouteTheRemoteStatusNames) {
    struct Case {
        const char* name;
        int hintReview;
        const char* fourthPrompt;
    };
    for (const Case& c :
         {Case{"review route", 1, HintDialog::PROMPT_REVIEW}, Case{"video route", 0, HintDialog::PROMPT_VIDEO}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootFreshInstall());
        dialogtest::FakeAds& ads = AddAds();
        // Set after the boot and before the fourth hint is opened, since the prompt read there
        // already depends on it: 1 gives the review, 0 the video.
        RemoteReview().HintReview = c.hintReview;
        // The questionnaire step further down needs questions to exist; with QuestionNum at 0
        // those hints would take the video route.
        ASSERT_EQ(Remote().QuestionNum, 3);

        // Free: the third section of a fresh stage first, then the two before it.
        for (int section : {2, 0, 1}) {
            ASSERT_NO_FATAL_FAILURE(OpenHint(0, section));
            EXPECT_TRUE(Covered());
            EXPECT_EQ(TextAt(PROMPT), HintDialog::PROMPT_FREE);
            EXPECT_FALSE(play->counting) << "the countdown stops while the hint is up";
            ASSERT_NO_FATAL_FAILURE(TapHint());
            EXPECT_FALSE(Covered());
            EXPECT_EQ(TextAt(HINT_TEXT), BundledHint(0, section));
            // Checked on the first pass only, while a single marker and a single event exist.
            // Markers go by position and events count from one, so stage 0, section 2 sets the
            // third marker and logs "BounusHint1_3".
            if (section == 2) {
                EXPECT_EQ(Markers(0), "0,0,1,0,0,0,0,0,0,0");
                EXPECT_EQ(events, std::vector<std::string>{"BounusHint1_3"});
            }
            ASSERT_NO_FATAL_FAILURE(Close());
            // Play resumes half a second after a close, so 0.6 s lets that finish before the next
            // hint is opened.
            STEP(H().Wait(0.6));
        }
        EXPECT_EQ(Game().HintCount, 3);
        EXPECT_EQ(Markers(0), "1,1,1,0,0,0,0,0,0,0");

        // The fourth: review or video, and the hint opens only when that is done.
        ASSERT_NO_FATAL_FAILURE(OpenHint(1, 0));
        EXPECT_EQ(TextAt(PROMPT), c.fourthPrompt);
        ASSERT_NO_FATAL_FAILURE(TapHint());
        // Longer than the half second after which the questionnaire route unlocks by itself, so a
        // hint still covered here is waiting for the player's action and not for a timer.
        STEP(H().Wait(0.6));
        EXPECT_TRUE(Covered());
        EXPECT_EQ(Game().HintCount, 3);
        if (c.hintReview == 1) {
            STEP(H().ExpectDialog("ReviewDialog"));
            EXPECT_EQ(ads.videosShown, 0);
            // Pressing the review button is what counts: the link opens, and the cover is gone
            // with no further frames run.
            STEP(H().Tap("Dialogs/ReviewDialog/btn_review"));
            EXPECT_EQ(Opened(), std::vector<std::string>{RemoteReview().ShareLink});
            EXPECT_TRUE(Game().IsReviewDone);
        } else {
            EXPECT_EQ(ads.videosShown, 1);
            EXPECT_FALSE(DialogUp("ReviewDialog"));
            // Completes the video, and with it the unlock, within this call; the shared checks
            // below follow without a wait.
            ads.Watch();
        }
        EXPECT_FALSE(Covered());
        EXPECT_EQ(Game().HintCount, 4);
        EXPECT_EQ(Markers(1), "1,0,0,0,0,0,0,0,0,0");
        ASSERT_NO_FATAL_FAILURE(Close());
        STEP(H().Wait(0.6));

        // From the fifth: the questionnaire at once, the hint half a second later.
        ASSERT_NO_FATAL_FAILURE(OpenHint(1, 1));
        EXPECT_EQ(TextAt(PROMPT), HintDialog::PROMPT_QUESTIONNAIRE);
        ASSERT_NO_FATAL_FAILURE(TapHint());
        STEP(H().RunFrames(1));
        STEP(H().ExpectDialog("QandADialog"));
        // The count goes up at the tap, ahead of the marker and the cover, which change only when
        // the delay is over.
        EXPECT_EQ(Game().HintCount, 5);
        // One frame and 0.4 s come to about 0.42 s, short of the half second; the further 0.15 s
        // brings it to about 0.57 s, just past it.
        STEP(H().Wait(0.4));
        EXPECT_TRUE(Covered());
        STEP(H().Wait(0.15));
        EXPECT_FALSE(Covered());
        EXPECT_EQ(Markers(1), "1,1,0,0,0,0,0,0,0,0");
        // The questionnaire lies over the hint dialog and has to go before the hint's own close
        // button is tapped.
        STEP(H().KeyBack()); // the questionnaire
        STEP(H().RunFrames(2));
        ASSERT_NO_FATAL_FAILURE(Close());
        STEP(H().Wait(0.6));

        // An unlocked section shows its hint at once, without a route.
        ASSERT_NO_FATAL_FAILURE(OpenHint(0, 2));
        EXPECT_FALSE(Covered());
        EXPECT_EQ(TextAt(HINT_TEXT), BundledHint(0, 2));
        // Reopening adds neither a count nor an event. The five events are three free hints, one
        // review or video and one questionnaire, the last being stage 1, section 1, logged as
        // "BounusHint2_2".
        EXPECT_EQ(Game().HintCount, 5);
        EXPECT_EQ(events.size(), 5u);
        EXPECT_EQ(events.back(), "BounusHint2_2");
        // Ends the run so that the second case starts from a new installation with its own count,
        // markers and events.
        Quit();
    }
}

// Two separate states come back at different times: the countdown with the close itself, and the
// flow's playing state after the delay. The waits of 0.45 s and then 0.1 s bracket the half
// second.
TEST_F(HintDialogTest, ClosingResumesTheCountdownAtOnceAndPlayHalfASecondLater) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    EXPECT_FALSE(Game().Flow().IsPlaying());
    EXPECT_EQ(UI().DialogDispTime, 0) << "the hint dialog comes in at once";
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_TRUE(play->counting);
    STEP(H().Wait(0.45));
    EXPECT_FALSE(Game().Flow().IsPlaying());
    STEP(H().Wait(0.1));
    EXPECT_TRUE(Game().Flow().IsPlaying());
    EXPECT_FALSE(DialogUp("HintDialog"));
}

TEST_F(HintDialogTest, TheHeaderHintButtonShowsAndActsOnlyWhilePlayIsLive) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Play(0, 0);
    STEP(H().RunFrames(1));
    STEP(H().ExpectVisible("Header/btn_hint"));
    Game().Flow().SetPlaying(false);
    STEP(H().RunFrames(1));
    // The result is read through ok because failure is the expected outcome here; STEP is for
    // steps that must succeed.
    EXPECT_FALSE(H().ExpectVisible("Header/btn_hint").ok);
    // Pressed all the same (a binding of its own), it finds no play to pause.
    EXPECT_EQ(engine::ComponentRegistry::Get().InvokeMethod(*H().Find("Header")->GetComponent<Header>(),
                                                            "OnPointerClickBtnHint", {}),
              "");
    STEP(H().RunFrames(2));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    // An opened hint would have stopped the countdown, so this confirms that the press had no
    // effect.
    EXPECT_TRUE(play->counting);
}

TEST_F(HintDialogTest, ReviewModeOpensEveryHintAtOnceAndNeverCountsIt) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Remote().IsReview = 1;
    // Outside review mode these counts would lead to the free, the review or video, and the
    // questionnaire route. Each pass takes another section, because one unlocked by an earlier
    // pass would open without its cover.
    for (const auto& [count, section] : {std::pair{0, 0}, {3, 1}, {7, 2}}) {
        SCOPED_TRACE(count);
        Game().HintCount = count;
        ASSERT_NO_FATAL_FAILURE(OpenHint(0, section));
        EXPECT_EQ(TextAt(PROMPT), HintDialog::PROMPT_FREE);
        ASSERT_NO_FATAL_FAILURE(TapHint());
        EXPECT_FALSE(Covered());
        EXPECT_EQ(Game().HintCount, count);
        EXPECT_TRUE(engine::Log::Contains("ん？HintCount = " + std::to_string(count)));
        EXPECT_TRUE(UI().ShownDialogs() == std::vector<std::string>{"HintDialog"}) << "no route dialog";
        ASSERT_NO_FATAL_FAILURE(Close());
        STEP(H().Wait(0.6));
    }
}

TEST_F(HintDialogTest, AVideoThatIsNotWatchedOrNotThereUnlocksNothing) {
    struct Case {
        const char* name;
        bool ads;
        bool ready;
    };
    for (const Case& c : {Case{"no ads layer", false, false}, Case{"no video ready", true, false},
                          Case{"closed before the reward", true, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        RemoteReview().HintReview = 0;
        // A null pointer stands for the case without an ads layer, so every later use of ads is
        // guarded.
        dialogtest::FakeAds* ads = c.ads ? &AddAds() : nullptr;
        if (ads) ads->ready = c.ready;
        // Three hints already used put the next one on the fourth-hint route, which is the video
        // while HintReview is 0.
        Game().HintCount = 3;
        ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
        ASSERT_NO_FATAL_FAILURE(TapHint());
        STEP(H().Wait(0.6));
        EXPECT_TRUE(Covered());
        EXPECT_EQ(Game().HintCount, 3);
        EXPECT_EQ(Markers(0), LevelSaveData::DEFAULT_HINTS);
        STEP(H().ExpectDialog("HintDialog"));
        // Each message belongs to one cause: no ads layer, or a layer with no video ready. The
        // third case logs neither. The checks count on the log holding nothing from the case
        // before.
        EXPECT_EQ(engine::Log::Contains("no rewarded video in this build"), !c.ads);
        EXPECT_EQ(engine::Log::Contains("Ad not ready"), c.ads && !c.ready);
        // Tapping again waits for one video, not two.
        ASSERT_NO_FATAL_FAILURE(TapHint());
        ASSERT_NO_FATAL_FAILURE(TapHint());
        STEP(H().Wait(0.6));
        if (ads) {
            // The first tap showed one video and the pair of taps after it adds one more, making
            // 2; a third would mean that both taps of the pair had started their own.
            EXPECT_EQ(ads->videosShown, c.ready ? 2 : 0);
        }
        Quit();
    }
}

TEST_F(HintDialogTest, ClosingTheReviewWithoutReviewingOffersTheSameRouteAgain) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    RemoteReview().HintReview = 1; // a document that still routes the fourth hint through a review
    Game().HintCount = 3;
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    STEP(H().RunFrames(2));
    STEP(H().Tap("Dialogs/ReviewDialog/btn_close"));
    STEP(H().Wait(0.6));
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Game().HintCount, 3);
    EXPECT_FALSE(Game().IsReviewDone);
    EXPECT_TRUE(Opened().empty());
    // The count stayed at 3, so the same route is picked again and the review dialog comes back.
    ASSERT_NO_FATAL_FAILURE(TapHint());
    STEP(H().RunFrames(2));
    STEP(H().ExpectDialog("ReviewDialog"));
}

TEST_F(HintDialogTest, WithoutTheReviewDialogTheReviewRouteOpensTheStorePageAndTheHintAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    RemoteReview().HintReview = 1; // a document that still routes the fourth hint through a review
    // Switches off the dialog step, so the tap itself opens the link and unlocks the hint; the
    // checks run straight after it with no frames between.
    Hint()._isReviewDialog = false;
    Game().HintCount = 3;
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    EXPECT_EQ(Opened(), std::vector<std::string>{RemoteReview().ShareLink});
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Game().HintCount, 4);
    EXPECT_FALSE(DialogUp("ReviewDialog"));
}

TEST_F(HintDialogTest, WithoutQuestionsTheLaterHintsTakeTheVideoRoute) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    dialogtest::FakeAds& ads = AddAds();
    Remote().QuestionNum = 0;
    // A count of 6 would lead to the questionnaire if there were questions.
    Game().HintCount = 6;
    ASSERT_NO_FATAL_FAILURE(OpenHint(2, 3));
    EXPECT_EQ(TextAt(PROMPT), HintDialog::PROMPT_VIDEO);
    ASSERT_NO_FATAL_FAILURE(TapHint());
    STEP(H().Wait(0.6));
    EXPECT_EQ(ads.videosShown, 1);
    EXPECT_FALSE(DialogUp("QandADialog"));
    ads.Watch();
    // The count and the marker change only once the video has been watched, here from 6 to 7.
    EXPECT_EQ(Game().HintCount, 7);
    EXPECT_EQ(Markers(2), "0,0,0,1,0,0,0,0,0,0");
}

TEST_F(HintDialogTest, TheQuestionnaireRouteUnlocksEvenWhenTheQuestionnaireIsClosedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Game().HintCount = 4;
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 1));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    STEP(H().RunFrames(1));
    // Closes the questionnaire one frame after the tap, long before the half second is up. The
    // unlock still comes, so its delay does not depend on that dialog staying open.
    STEP(H().KeyBack());
    STEP(H().RunFrames(1));
    EXPECT_FALSE(DialogUp("QandADialog"));
    EXPECT_TRUE(Covered());
    STEP(H().Wait(0.5));
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Markers(0), "0,1,0,0,0,0,0,0,0,0");
}

TEST_F(HintDialogTest, SectionsPastTheTenthKeepTheirMarkersWithoutDisturbingTheOthers) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // A stage of twelve sections, its record with the ten markers of a new one.
    StageData& stage = Stages()[0];
    // Copying the last section gives the added ones complete data. Only the hint text differs,
    // numbered from one: with ten sections present, the first added reads "第11問のヒント".
    while (stage.Section.size() < 12) {
        Section extra = stage.Section.back();
        extra.Hint = "第" + std::to_string(stage.Section.size() + 1) + "問のヒント";
        stage.Section.push_back(extra);
    }
    ASSERT_EQ(Markers(0), LevelSaveData::DEFAULT_HINTS);

    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 10));
    EXPECT_TRUE(Covered()) << "a section with no marker yet is covered";
    ASSERT_NO_FATAL_FAILURE(TapHint());
    // The record grows just far enough to hold section 10: the ten old markers stay as they were
    // and one is appended, with none yet for section 11.
    EXPECT_EQ(Markers(0), "0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(events.back(), "BounusHint1_11");
    ASSERT_NO_FATAL_FAILURE(Close());
    STEP(H().Wait(0.6));

    // Checks the unlocked section and both neighbours: 9 has a marker of 0, while 11 has no marker
    // at all, and both count as covered.
    for (const auto& [section, covered] : {std::pair{10, false}, {9, true}, {11, true}}) {
        SCOPED_TRACE(section);
        ASSERT_NO_FATAL_FAILURE(OpenHint(0, section));
        EXPECT_EQ(Covered(), covered);
        EXPECT_EQ(TextAt(HINT_TEXT), "第" + std::to_string(section + 1) + "問のヒント");
        ASSERT_NO_FATAL_FAILURE(Close());
        STEP(H().Wait(0.6));
    }
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 11));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    EXPECT_EQ(Markers(0), "0,0,0,0,0,0,0,0,0,0,1,1");

    // What is saved reads back the same.
    const Utilities::JsonValue record = Game().Save();
    EXPECT_EQ(record["level_save_data"][0]["hint"], "0,0,0,0,0,0,0,0,0,0,1,1");
}

TEST_F(HintDialogTest, ASelectionOutsideTheContentShowsAnEmptyHintAndRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // The stage exists but the section does not. The dialog still opens and takes the tap, yet no
    // marker is added and no event is sent.
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 40));
    EXPECT_EQ(TextAt(HINT_TEXT), "");
    ASSERT_NO_FATAL_FAILURE(TapHint());
    EXPECT_EQ(Markers(0), LevelSaveData::DEFAULT_HINTS);
    EXPECT_TRUE(events.empty());
    ASSERT_NO_FATAL_FAILURE(Close());
    STEP(H().Wait(0.6));

    // Taken before the missing stage is opened, so that a record created by either the opening or
    // the tap would show as a larger size.
    const std::size_t records = Game().levelSaveDatas.Size();
    ASSERT_NO_FATAL_FAILURE(OpenHint(99, 0));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    EXPECT_EQ(Game().levelSaveDatas.Size(), records) << "no record is made for a stage the content lacks";
    EXPECT_TRUE(engine::Log::Contains("no stage 99 in the content"));
}

TEST_F(HintDialogTest, ThePicturePatternShowsTheHintPictureAloneAndClosesFromItsBackground) {
    engine::RunOptions options;
    options.assets = std::string(MYSTERY_FIXTURES) + "/assets";
    ASSERT_NO_FATAL_FAILURE(BootDialogs(options, [this] {
        // The standard layout shows text hints; the picture pattern is the layout's other choice.
        Node("Dialogs/HintDialog")->GetComponent<HintDialog>()->_hintPattern = HintDialog::HintPattern::PartiallyHidden;
    }));
    // A hint names a picture under "illust/hint/" and loses its extension: "abc.png" becomes
    // "illust/hint/abc", while "plain_name" has none to lose. Both are set before the dialog
    // opens, which is when the path is worked out.
    Stages()[0].Section[0].Hint = "abc.png";
    Stages()[0].Section[1].Hint = "plain_name";
    auto* picture = Node("Dialogs/HintDialog/hintimage")->GetComponent<engine::Image>();

    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(Shown("Dialogs/HintDialog/hintimage"));
    EXPECT_FALSE(Shown("Dialogs/HintDialog/explane")) << "the text pattern's note stays out of sight";
    EXPECT_EQ(picture->picture.path, "illust/hint/abc");
    ASSERT_NO_FATAL_FAILURE(TapHint());
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(Shown("Dialogs/HintDialog/hintimage"));
    EXPECT_TRUE(Shown("Dialogs/HintDialog/imageBG"));
    // Uncovering swaps the panel for the bare picture: the fade and the close button go, and
    // imageBG takes over as the place to tap.
    EXPECT_FALSE(Shown("Dialogs/HintDialog/backFade"));
    EXPECT_FALSE(Shown("Dialogs/HintDialog/btn_close"));
    EXPECT_GT(picture->GetPicture()->Width(), 0);

    // With the close button gone, the background behind the picture closes the dialog.
    STEP(H().Tap("Dialogs/HintDialog/imageBG"));
    EXPECT_FALSE(DialogUp("HintDialog"));
    EXPECT_FALSE(Shown("Dialogs/HintDialog/imageBG"));
    STEP(H().Wait(0.6));

    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    EXPECT_TRUE(Shown("Dialogs/HintDialog/hintimage")) << "an unlocked picture shows at once";
    // An unlocked picture hides the close button, so the back key is the other way out.
    STEP(H().KeyBack());
    STEP(H().Wait(0.6));

    // Section 1 is still locked, so this opening has to undo what the bare picture hid and shown;
    // otherwise the covered hint would appear without its panel and close button.
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 1));
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(Shown("Dialogs/HintDialog/backFade")) << "the panel is back for a covered hint";
    EXPECT_TRUE(Shown("Dialogs/HintDialog/btn_close"));
    EXPECT_FALSE(Shown("Dialogs/HintDialog/imageBG"));
    EXPECT_EQ(picture->picture.path, "illust/hint/plain_name");
}

TEST_F(HintDialogTest, TheBackKeyClosesTheTopmostDialogFirst) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    RemoteReview().HintReview = 1; // a document that still routes the fourth hint through a review
    Game().HintCount = 3;
    ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
    ASSERT_NO_FATAL_FAILURE(TapHint());
    STEP(H().RunFrames(2));
    // The list runs from the topmost dialog down, and the back key takes them in that order. The
    // extra parentheses keep the comma in the braces from splitting the macro's arguments.
    ASSERT_EQ(UI().ShownDialogs(), (std::vector<std::string>{"ReviewDialog", "HintDialog"}));
    STEP(H().KeyBack());
    EXPECT_EQ(UI().ShownDialogs(), std::vector<std::string>{"HintDialog"});
    EXPECT_TRUE(Covered());
    STEP(H().KeyBack());
    EXPECT_TRUE(UI().ShownDialogs().empty());
    // Closing by the back key resumes play just as the close button does: the countdown at once,
    // the playing state after the half second.
    EXPECT_TRUE(play->counting);
    STEP(H().Wait(0.6));
    EXPECT_TRUE(Game().Flow().IsPlaying());
    STEP(H().ExpectLayer("PlayLayer"));
}
