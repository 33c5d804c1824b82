// The clear, miss, next and retry screens: the ad each result gets, the trap and its close, the first
// answers, the events, what the next screen records and where every button and the back key lead.
#include <optional>

#include "ads/GameAnalytics.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"
#include "core/MilestoneServices.h"
#include "dialogs/QandADialog.h"
#include "e2e/CanvasGeometry.h"
#include "e2e/PlayLoopFixture.h"
#include "engine/base/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/RectangleAdSdk.h"
#include "sdk/SharePlugin.h"

// Clears and misses share one counter. With a count of 3, results 3 and 6 get the trap and the
// others a rectangle, or the banner if rectangles are off. With the trap switched off, the third
// result gets nothing instead of a rectangle.
TEST_F(PlayLoopTest, EachResultGetsATrapARectangleOrTheBannerByTheSharedCadence) {
    struct Case {
        const char* name;
        std::int64_t trapCount;
        std::int64_t trapOn;
        std::int64_t rectangleOn;
        const char* expected; // per result, clear and miss in turn: Trap, Rectangle, Banner, or - for nothing
    };
    const Case cases[] = {
        {"every third result", 3, 1, 1, "RRTRRT"}, {"a count of one", 1, 1, 1, "TTT"},
        {"a count of zero", 0, 1, 1, "TT"},        {"the trap switched off", 3, 0, 1, "RR-RR-"},
        {"no rectangles", 3, 1, 0, "BBTBBT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new boot for each case, because the expected letters assume that the counter starts
        // from nothing.
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        RemoteStatus().TrapCount = c.trapCount;
        RemoteStatus().TrapOn = c.trapOn;
        RemoteStatus().RectangleOn = c.rectangleOn;
        // The length of the expected string also sets how many results are shown: "TT" is one
        // clear and one miss.
        for (std::size_t i = 0; c.expected[i] != '\0'; ++i) {
            SCOPED_TRACE("result " + std::to_string(i + 1));
            const bool cleared = i % 2 == 0;
            // Both counts are taken before the result is shown, so that a rectangle or banner is
            // recognised by the growth it causes.
            const std::size_t rectangles = ads.rectangles.size();
            const int bannersBefore = banners;
            ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, cleared));
            ResultLayerBase& screen = cleared ? static_cast<ResultLayerBase&>(Clear()) : Miss();
            // The trap is asked about first, since a trap can add a rectangle of its own to the
            // same list and would then pass for 'R'.
            const char shown = screen.IsTrap()                      ? 'T'
                               : ads.rectangles.size() > rectangles ? 'R'
                               : banners > bannersBefore            ? 'B'
                                                                    : '-';
            EXPECT_EQ(shown, c.expected[i]);
            const std::string frame = cleared ? "ClearLayer/AD" : "MissLayer/AD";
            if (c.expected[i] == 'B') {
                // A banner leaves the screen's ad frame unused, so the frame must not show as an
                // empty box.
                STEP(H().ExpectHidden(frame));
            }
            if (c.expected[i] == 'R') {
                STEP(H().ExpectVisible(frame));
            }
        }
        Quit();
    }
}

// The times add up from the moment the result is shown: "next" is tried at 1 s, before the trap,
// and again at about 1.5 s, under it. The close is tried when the trap is about 0.2 s old and
// again at about 0.6 s.
TEST_F(PlayLoopTest, TheClearTrapHoldsNextBackUntilItIsClosedAndClosesOnlyAfterHalfASecond) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().TrapCount = 1;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 1.5f;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, true));
    EXPECT_TRUE(engine::Log::Contains("### Clear TrapTime = 1.5"));

    STEP(H().Wait(1));
    // The trap is not open yet, but it is already decided for this result, so "next" must do
    // nothing even now.
    STEP(H().Tap("btn_next")); // the trap is due
    STEP(H().Wait(0.5));
    STEP(H().ExpectLayer("ClearLayer"));
    STEP(H().ExpectVisible("ClearLayer/Trap"));
    EXPECT_TRUE(engine::Log::Contains("=== Trap ==="));
    // The handler is called directly, so the check covers the screen's own refusal and not just
    // the trap lying over the button.
    Clear().OnPointerClickBtnNext(); // under the open trap
    STEP(H().RunFrames(2));
    STEP(H().ExpectLayer("ClearLayer"));

    STEP(H().Wait(0.2));
    STEP(H().Tap("Trap/btn_close")); // too early
    STEP(H().ExpectVisible("ClearLayer/Trap"));
    // Brings the trap's age to about 0.6 s, past the half second in which its close button is
    // ignored.
    STEP(H().Wait(0.4));
    STEP(H().Tap("Trap/btn_close"));
    STEP(H().ExpectHidden("ClearLayer/Trap"));
    EXPECT_FALSE(Clear().IsTrap());
    // The same button that was refused twice now works, as closing the trap has ended the hold.
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("NextLayer", 1));
}

// The counterpart to the clear screen's trap. The first result shows that the close button works
// without a delay, the second that "next" leads on while the trap is still open; before it opens,
// "next" is held here too.
TEST_F(PlayLoopTest, TheMissTrapClosesAtOnceAndNextWorksAsSoonAsItIsOpen) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().TrapCount = 1;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 1;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    EXPECT_TRUE(engine::Log::Contains("### Miss TrapTime = 1"));
    STEP(H().Tap("btn_next")); // the trap is due
    STEP(H().RunFrames(2));
    STEP(H().ExpectLayer("MissLayer"));
    // Takes the time since the result past the trap time of 1 s, so the trap is open.
    STEP(H().Wait(1));
    STEP(H().ExpectVisible("MissLayer/Trap"));
    STEP(H().Tap("Trap/btn_close"));
    STEP(H().ExpectHidden("MissLayer/Trap"));

    // A second result with a count of 1 brings another trap, this time to be left open.
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    STEP(H().Wait(1));
    STEP(H().ExpectVisible("MissLayer/Trap"));
    // Called directly with the trap still open. Where the clear screen would stay, the miss screen
    // goes on to RetryLayer.
    Miss().OnPointerClickBtnNext();
    STEP(H().UntilLayer("RetryLayer", 1));
}

TEST_F(PlayLoopTest, TheFirstAnswerToASectionIsKeptAndEveryResultNamesItsEvent) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 1, false));
    // The saved key counts stage and section from 0, whereas the event names below count from 1:
    // section 1 of stage 0 is "play_0_1" here and "1_2" there.
    EXPECT_EQ(Pref("play_0_1"), 1);
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("RetryLayer", 1));
    // The same section, now cleared. This must not replace the miss that was recorded as its first
    // answer.
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 1, true));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("NextLayer", 1));
    ASSERT_NO_FATAL_FAILURE(ShowResult(1, 0, true));

    // The optional tells a section never answered from one answered wrong, so false here means a
    // recorded miss.
    EXPECT_EQ(Game().GetFirstCheck(0, 1), std::optional<bool>(false));
    EXPECT_EQ(Game().GetFirstCheck(1, 0), std::optional<bool>(true));
    EXPECT_EQ(Game().StageMissCount, 1);
    // The clear of the second stage's first section adds no entry to this list.
    EXPECT_EQ(events, (std::vector<std::string>{"Miss_1_2", "Clear_1_2"}));
    EXPECT_TRUE(engine::Log::Contains("### Firebase Analytics Log Event : Miss ### 1_2"));
    EXPECT_TRUE(engine::Log::Contains("### Firebase Analytics Log Event : Clear ### 1_2"));
    EXPECT_TRUE(app->GetAudio().WasPlayed("stage_clear"));
    EXPECT_TRUE(app->GetAudio().WasPlayed("stage_failure"));
}

// Each case clears the section at the resume point and follows "next" twice: from the clear screen
// to the explanation, and on from there. Sections advance by one, the end of a stage leads to
// section 0 of the next, and the end of the last stage wraps round to stage 0, section 0.
TEST_F(PlayLoopTest, TheNextScreenRecordsTheClearAndLeadsOnToTheFollowingSectionOrStage) {
    struct Case {
        const char* name;
        int stage, section; // just answered; the resume point is the same
        int stageAfter, sectionAfter;
        const char* layerAfterNext;
        bool epilogue; // the document has one; it comes between the last explanation and the list
    };
    const Case cases[] = {
        {"within a stage", 0, 0, 0, 1, "PlayLayer", true},
        {"the last section of a stage", 0, 2, 1, 0, "PlayLayer", true},
        {"the last section of the last stage", 9, 4, 0, 0, "StageSelectLayer", true},
        {"the last stage of a document without an epilogue", 9, 4, 0, 0, "StageSelectLayer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        // A reference into the loaded content, so the reset takes the ending away from the running
        // app. It has to happen before the next screen decides where to lead.
        std::optional<Epilogue>& ending = RemoteDataManager::Content(E()).remoteData->Epilogue;
        if (!c.epilogue) ending.reset();
        ASSERT_EQ(ending.has_value(), c.epilogue);
        // The resume point is put on the section about to be answered, so the clear is one that
        // moves it forward.
        Game().LastCompletedLevel = c.stage;
        Game().LastCompletedSection = c.section;
        // Starts from 0, so that a 2 found later can only come from this clear.
        Game().levelSaveDataList[static_cast<std::size_t>(c.stage)]->status = 0;
        ASSERT_NO_FATAL_FAILURE(ShowResult(c.stage, c.section, true));
        STEP(H().Tap("btn_next"));
        STEP(H().UntilLayer("NextLayer", 1));

        const Section& answered = Stages()[c.stage].Section[c.section];
        // Titles and picture names count from 1: stage 9, section 4 is shown as "CASE 10" with the
        // picture a10_5.
        STEP(H().ExpectText("NextLayer/title", "CASE " + std::to_string(c.stage + 1) + "　真相"));
        STEP(H().ExpectText("NextLayer/explane/Text", answered.Answer));
        EXPECT_EQ(Node("Layers/NextLayer/answerImage")->GetComponent<engine::Image>()->picture.path,
                  "illust/answer/a" + std::to_string(c.stage + 1) + "_" + std::to_string(c.section + 1));
        // clearLevel holds the number of sections cleared, so clearing the section at index 2
        // makes it 3.
        EXPECT_EQ(Game().levelSaveDataList[c.stage]->clearLevel, c.section + 1);
        // The section after is 0 only where a stage has ended, as it goes up by one within a
        // stage.
        const bool stageDone = c.sectionAfter == 0;
        EXPECT_EQ(Game().levelSaveDataList[c.stage]->status, stageDone ? 2 : 0);
        // A finished stage opens the one after it with status 0. The last stage has none after it,
        // and the bound keeps the index inside the list.
        if (stageDone && c.stage + 1 < static_cast<int>(Stages().size())) {
            EXPECT_EQ(Game().levelSaveDataList[c.stage + 1]->status, 0);
        }
        EXPECT_EQ(engine::Log::Contains("=== STAGE CLEAR==="), stageDone);

        STEP(H().Tap("btn_next"));
        // True only when the last stage has also been finished, not for any section in it.
        const bool lastStage = c.stage + 1 == static_cast<int>(Stages().size()) && stageDone;
        if (lastStage && c.epilogue) {
            // The ending takes the explanation's place on the same screen; the clear is not counted again.
            STEP(H().RunFrames(2));
            STEP(H().ExpectLayer("NextLayer"));
            STEP(H().ExpectText("NextLayer/title", ending->Title));
            STEP(H().ExpectText("NextLayer/explane/Text", ending->Text));
            EXPECT_EQ(Node("Layers/NextLayer/answerImage")->GetComponent<engine::Image>()->picture.path,
                      "illust/answer/epilogue");
            EXPECT_EQ(Game().levelSaveDataList[c.stage]->clearLevel, c.section + 1);
            STEP(H().Tap("btn_next"));
        }
        // The last case expects no such line although the case before it logs one, so the check
        // depends on the log starting afresh with a new boot.
        EXPECT_EQ(engine::Log::Contains("=== EPILOGUE ==="), lastStage && c.epilogue);
        STEP(H().UntilLayer(c.layerAfterNext, 1));
        // The new place is kept in the flow, in the game's resume point and in the saved
        // preferences. The three must agree, or a restart would resume somewhere else.
        EXPECT_EQ(Game().Flow().Stage(), c.stageAfter);
        EXPECT_EQ(Game().Flow().Section(), c.sectionAfter);
        EXPECT_EQ(Game().LastCompletedLevel, c.stageAfter);
        EXPECT_EQ(Game().LastCompletedSection, c.sectionAfter);
        EXPECT_EQ(Pref("LAST_PLAYED_STAGE"), c.stageAfter);
        EXPECT_EQ(Pref("LAST_PLAYED_SECTION"), c.sectionAfter);
        if (std::string(c.layerAfterNext) == "PlayLayer") {
            // Exactly one entry: the play screen must be entered once, marked as coming from
            // "next" and not as a retry.
            ASSERT_EQ(Play().entries.size(), 1u);
            EXPECT_TRUE(Play().entries[0].isNext);
            EXPECT_FALSE(Play().entries[0].isRetry);
            EXPECT_EQ(Play().entries[0].stage, c.stageAfter);
            EXPECT_EQ(Play().entries[0].section, c.sectionAfter);
        }
        Quit();
    }
}

// The same section is cleared twice, first without the install-tracking manager and then with it.
// The marker may be set only once the event has really gone out, or the milestone would be lost
// after a clear that could not send it.
TEST_F(PlayLoopTest, TheNextScreenPreparesTheShareTextAndOwesAMilestoneItCouldNotSend) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    E().Provide<MilestoneServices>(nullptr); // a build without the install-tracking manager
    RemoteStatus().TenjinStageId = 2;        // the turn of the first stage's second section
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 1, true));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("NextLayer", 1));
    // After a clear the case is solved, not being tried: the text says neither.
    EXPECT_EQ(Next().ShareText(), "事件「雨の夜の密室」の第2問、きみはこの謎が解けるかな？ #推理ミステリー");
    // No install-tracking manager sent it: the marker stays unset, so a later clear sends it.
    EXPECT_FALSE(engine::Log::Contains("Tenjin SendEventTenjin Call"));
    EXPECT_EQ(Pref("CPE_CLEAR_2"), 0);
    STEP(H().Tap("btn_share"));
    STEP(H().Wait(1.2)); // the share manager hands it on a second later
    const SharePlugin* plugin = SharePlugin::Find(&E());
    ASSERT_TRUE(plugin && !plugin->History().empty());
    // Compares what reached the share plugin with the text the screen prepared, so nothing may
    // change it on the way.
    EXPECT_EQ(plugin->History().back().text, Next().ShareText());

    // From here on the milestone can be sent; the unset marker is what lets this second clear of
    // the section do so.
    E().Provide<MilestoneServices>(&app->Analytics()); // the manager is back: the same section cleared again
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 1, true));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("NextLayer", 1));
    EXPECT_TRUE(engine::Log::Contains("### Tenjin Sended = CPE_CLEAR_2"));
    EXPECT_EQ(Pref("CPE_CLEAR_2"), 1);
}

TEST_F(PlayLoopTest, AfterAWordEntryAnswerTheNextScreenShowsTheWordInsteadOfThePicture) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    // The test adds this node itself, with a text component, so that the next screen has a place
    // for the word.
    engine::Node* word = Node("Layers/NextLayer")->CreateChild("mojiire_text");
    word->AddComponent<engine::Text>();
    // Only this section gets a word, so section 0 still counts as one answered by tapping.
    Stages()[0].Section[1].Correct = "あしあと";
    // The word comes first, so the second round also proves that the screen hides it again and
    // brings the picture back.
    for (int section : {1, 0}) { // a word to show, then a section answered by tapping
        SCOPED_TRACE(section);
        ASSERT_NO_FATAL_FAILURE(ShowResult(0, section, true));
        STEP(H().Tap("btn_next"));
        STEP(H().UntilLayer("NextLayer", 1));
        const bool hasWord = section == 1;
        STEP(hasWord ? H().ExpectHidden("NextLayer/answerImage") : H().ExpectVisible("NextLayer/answerImage"));
        STEP(hasWord ? H().ExpectVisible("NextLayer/mojiire_text") : H().ExpectHidden("NextLayer/mojiire_text"));
        if (hasWord) {
            STEP(H().ExpectText("NextLayer/mojiire_text", "あしあと"));
        }
    }
}

// The retry screen's rectangle comes in half a second after the screen, and the retry button waits
// for it. The button is tapped once before that and once after.
TEST_F(PlayLoopTest, RetryReplaysTheSameSectionOnceTheRectangleHasComeIn) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().RectangleOn = 1;
    ASSERT_NO_FATAL_FAILURE(ShowResult(2, 1, false));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("RetryLayer", 1));
    STEP(H().RunFrames(2));
    STEP(H().Tap("btn_retry")); // within the rectangle's half second
    STEP(H().RunFrames(3));
    // The early tap must be dropped and not remembered, so the screen is still there a few frames
    // later.
    STEP(H().ExpectLayer("RetryLayer"));
    STEP(H().Wait(0.5));
    EXPECT_TRUE(Retry().IsShownRectangle());
    STEP(H().Tap("btn_retry"));
    STEP(H().UntilLayer("PlayLayer", 1));
    // A single entry, from the second tap alone. It is marked as a retry and names the section
    // that was missed.
    ASSERT_EQ(Play().entries.size(), 1u);
    EXPECT_TRUE(Play().entries[0].isRetry);
    EXPECT_FALSE(Play().entries[0].isNext);
    EXPECT_EQ(Play().entries[0].stage, 2);
    EXPECT_EQ(Play().entries[0].section, 1);
    STEP(H().Wait(0.3));
    EXPECT_FLOAT_EQ(Node("Header")->Rect().anchoredPosition.y, UIManager::HEADER_SHOWN_Y)
        << "the play screen's header buttons are there after a retry too";
}

// The retry screen's rectangle comes in half a second after it; a screen left before then never gets it.
TEST_F(PlayLoopTest, TheRetryScreensLateRectangleStaysAwayOnceTheScreenHasLeft) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().RectangleOn = 1;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("RetryLayer", 1));
    STEP(H().RunFrames(2));
    // The miss screen has already recorded a rectangle of its own; with the list emptied, anything
    // found in it later came from the retry screen.
    ads.rectangles.clear();
    STEP(H().Tap("Header/btn_list"));
    STEP(H().UntilLayer("ListLayer", 1));
    // Outlasts the half second after which the rectangle would have come in.
    STEP(H().Wait(1));
    EXPECT_EQ(ads.rectangles, std::vector<std::string>{});
    EXPECT_FALSE(Retry().IsShownRectangle());
}

TEST_F(PlayLoopTest, TheAnswerVideoLeadsToTheClearScreenOnceRewarded) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("RetryLayer", 1));
    // The dialog is cancelled first and then accepted. One video after both rounds therefore shows
    // that the cancelled one started nothing.
    for (const char* answer : {"btn_cancel", "btn_decide"}) {
        SCOPED_TRACE(answer);
        STEP(H().Tap("btn_answer"));
        STEP(H().ExpectText("SdkOverlay/NativeDialog/panel/message",
                            "動画を再生すると答えを見ることができます。動画をみますか？"));
        STEP(H().Tap(std::string("NativeDialog/panel/") + answer));
        // Covers the half second between the answer and the start of the video.
        STEP(H().Wait(0.6));
    }
    EXPECT_EQ(ads.videos, 1); // half a second after "decide" only
    STEP(H().ExpectLayer("RetryLayer"));
    ASSERT_TRUE(ads.reward);
    // The ads keep the callback given with the video, and calling it plays the part of a video
    // watched to the end. Until then the retry screen has to stay.
    ads.reward(); // the video was watched to its reward
    STEP(H().UntilLayer("ClearLayer", 1));
    EXPECT_TRUE(engine::Log::Contains("### Skip LevelCompleted"));
}

// A result draws a slot and keeps it, and the retry screen after it uses the same one again. A
// trap keeps its slot in a field of its own, CurrentTrapRectangle.
TEST_F(PlayLoopTest, TheDrawnSlotIsKeptAndShownWhereTheResultShowsItsRectangle) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().RectangleOn = 1;
    RemoteStatus().TrapCount = 3;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 0.2f;
    // The slot that the next draw will return.
    ads.slot = 2;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    EXPECT_EQ(Game().CurrentRectangle, 2);
    STEP(H().Tap("btn_next"));
    STEP(H().UntilLayer("RetryLayer", 1));
    // Long enough for the retry screen's rectangle to come in, which is the "AfterResult 2" in the
    // list below.
    STEP(H().Wait(0.6));
    // Changed between results, so the entries below show which draw each rectangle goes back to.
    ads.slot = 4;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false));
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, true)); // the third result: a trap
    // Past the trap time of 0.2 s, so the trap has opened and its rectangle has been recorded.
    STEP(H().Wait(0.3));
    EXPECT_EQ(Game().CurrentTrapRectangle, 4);
    EXPECT_EQ(ads.rectangles,
              (std::vector<std::string>{"BeforeResult 2", "AfterResult 2", "BeforeResult 4", "trap 4"}));
}

// Two counters run side by side, both with a count of 2. Results and answers are mixed so that a
// shared counter would put a trap on the first answer, which is the second event overall, and not
// on the second answer.
TEST_F(PlayLoopTest, TheQuestionnaireCountsItsAnswersApartFromTheResultsTrapCadence) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().TrapCount = 2;
    RemoteStatus().QaTrapCount = 2;
    RemoteStatus().QuestionNum = 3;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 0.2f;
    RemoteStatus().RectangleOn = 1;
    ads.slot = 1;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, true)); // the first result: a rectangle
    EXPECT_FALSE(Clear().IsTrap());

    const std::string q = "Dialogs/QandADialog/";
    const QandADialog& questionnaire = *Node("Dialogs/QandADialog")->GetComponent<QandADialog>();
    UI().DialogDispTime = 0;
    UI().ShowDialog("QandADialog");
    STEP(H().RunFrames(2));
    STEP(H().Tap(q + "btn_yes")); // the first answer: a rectangle
    EXPECT_FALSE(questionnaire.IsTrap());
    STEP(H().Tap(q + "btn_next"));
    STEP(H().Tap(q + "btn_no")); // the second answer: the questionnaire's trap, whatever the results counted
    EXPECT_TRUE(questionnaire.IsTrap());
    // One result has been shown and two answers given; had the answers been counted here, this
    // would not be 1.
    EXPECT_EQ(Game().TrapCount, 1) << "answers are not results";
    STEP(H().Wait(0.3));
    STEP(H().ExpectVisible(q + "Trap"));
    STEP(H().Wait(0.5));
    STEP(H().Tap(q + "Trap/btn_close"));
    STEP(H().Tap(q + "btn_next"));
    STEP(H().Tap(q + "btn_yes")); // the third answer starts the questionnaire's count again
    EXPECT_FALSE(questionnaire.IsTrap());
    STEP(H().Tap(q + "btn_close"));
    STEP(H().RunFrames(2));

    // Three answers lie between the two results, yet this one is still the second by the results'
    // own count, so the trap is due.
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, false)); // the second result: the results' trap
    EXPECT_TRUE(Miss().IsTrap());
    // The trap on the second answer started the count again, so the third answer makes it 1, and
    // the result just shown has left it alone.
    EXPECT_EQ(Game().QATrapCount, 1);
    STEP(H().Wait(0.3));
    STEP(H().ExpectVisible("MissLayer/Trap"));
    // The two "trap 1" entries are the second answer and the second result. "BeforeResult" appears
    // once, because the second result had a trap and no rectangle.
    EXPECT_EQ(ads.rectangles, (std::vector<std::string>{"BeforeResult 1", "QandA 1", "QandA 1", "QandA 1", "trap 1",
                                                        "QandA 1", "QandA 1", "QandA 1", "trap 1"}));
    EXPECT_TRUE(engine::Log::Contains("### Q&A TrapTime = 0.2"));
    EXPECT_TRUE(engine::Log::Contains("### Miss TrapTime = 0.2"));
}

// Next and retry screens feed one counter, whatever their order, so with a count of 2 the ad comes
// on the second and fourth of the five screens.
TEST_F(PlayLoopTest, EveryOtherNextOrRetryScreenShowsAnInterstitialWithACountOfTwo) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().InterstitialCount = 2;
    std::vector<int> seen;
    for (const char* screen : {"NextLayer", "RetryLayer", "RetryLayer", "NextLayer", "NextLayer"}) {
        SCOPED_TRACE(screen);
        Game().Flow().BeginResult(); // each screen follows a section of its own
        Layers().SetLayer(screen);
        STEP(H().RunFrames(1));
        // The running total after each screen; a number that repeats means that the screen brought
        // no ad.
        seen.push_back(interstitials);
        // The size already includes the current screen, so 2 and 4 are screen numbers counted from
        // 1.
        EXPECT_EQ(H().ExpectVisible("SdkOverlay/Interstitial").ok, seen.size() == 2 || seen.size() == 4);
        // The player closes it, and the next one loads.
        if (H().ExpectVisible("SdkOverlay/Interstitial")) STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
        STEP(H().Wait(1));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2}));
}

TEST_F(PlayLoopTest, TheBackKeyLeadsOnFromEveryResultScreenAndClosesAnOpenTrap) {
    struct Case {
        const char* screen;
        const char* after;
    };
    // On the clear and miss screens the key does what "next" does; from the next and retry screens
    // it leaves for the stage select.
    for (const Case& c : {Case{"ClearLayer", "NextLayer"}, Case{"MissLayer", "RetryLayer"},
                          Case{"NextLayer", "StageSelectLayer"}, Case{"RetryLayer", "StageSelectLayer"}}) {
        SCOPED_TRACE(c.screen);
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        // The layer is set directly, with no answer before it, since only the way out of the
        // screen matters here.
        Layers().SetLayer(c.screen);
        STEP(H().RunFrames(2));
        STEP(H().KeyBack());
        STEP(H().UntilLayer(c.after, 1));
        Quit();
    }

    ASSERT_NO_FATAL_FAILURE(BootToTop());
    RemoteStatus().TrapCount = 1;
    RemoteStatus().TrapOn = 1;
    RemoteStatus().TrapTime = 0.2f;
    ASSERT_NO_FATAL_FAILURE(ShowResult(0, 0, true));
    // The trap opens at 0.2 s and is about 0.6 s old now, past the half second in which the clear
    // screen's trap refuses to close.
    STEP(H().Wait(0.8));
    STEP(H().ExpectVisible("ClearLayer/Trap"));
    // The first press closes the trap and stays on the screen; only the second one leads on.
    STEP(H().KeyBack());
    STEP(H().ExpectHidden("ClearLayer/Trap"));
    STEP(H().ExpectLayer("ClearLayer"));
    STEP(H().KeyBack());
    STEP(H().UntilLayer("NextLayer", 1));
}

// The header's list button and then back show a result screen again as it was left: nothing of its result is
// recorded, counted or paced twice (the list button's own press counts once towards the interstitial).
TEST_F(PlayLoopTest, BackFromTheListAResultScreenRecordsAndCountsNothingTwice) {
    struct Case {
        const char* name;
        bool cleared;
        const char* screen; // reached from the result screen by "next", or the result screen itself
    };
    for (const Case& c : {Case{"clear", true, "ClearLayer"}, Case{"miss", false, "MissLayer"},
                          Case{"next", true, "NextLayer"}, Case{"retry", false, "RetryLayer"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        // So large that no trap comes due, which would hold "next" back on the clear and miss
        // screens.
        RemoteStatus().TrapCount = 1000;
        Game().levelSaveDataList[0]->status = 0;
        ASSERT_NO_FATAL_FAILURE(ShowResult(0, 1, c.cleared));
        // For the next and retry cases the result screen is only the way there, so "next" is
        // followed once more.
        if (std::string(c.screen) != (c.cleared ? "ClearLayer" : "MissLayer")) {
            STEP(H().Tap("btn_next"));
            STEP(H().UntilLayer(c.screen, 1));
            STEP(H().Wait(1));
        }
        // Gathers everything a second recording of the result would change. InterstitialCount has
        // to stay last, because the expected values are adjusted through back().
        const auto snapshot = [this] {
            return std::vector<int>{Game().levelSaveDataList[0]->clearLevel,
                                    Game().LastCompletedLevel,
                                    Game().LastCompletedSection,
                                    Game().Flow().Stage(),
                                    Game().Flow().Section(),
                                    Game().TrapCount,
                                    Game().StageMissCount,
                                    Game().InterstitialCount};
        };
        const std::vector<int> before = snapshot();
        // A screen without an explanation gives null and so an empty string, which skips the text
        // check at the end.
        const engine::Node* text = Node(std::string("Layers/") + c.screen + "/explane/Text");
        const std::string explanation = text ? text->GetComponent<engine::Text>()->GetText() : std::string();

        STEP(H().Tap("Header/btn_list"));
        STEP(H().UntilLayer("ListLayer", 1));
        STEP(H().KeyBack());
        STEP(H().UntilLayer(c.screen, 1));
        STEP(H().Wait(1));
        std::vector<int> expected = before;
        expected.back() += 1; // the list button's press
        // Only the counter raised by the list button may differ; a result handled again would also
        // move the trap, miss or progress values.
        EXPECT_EQ(snapshot(), expected);
        if (!explanation.empty()) {
            STEP(H().ExpectText(std::string(c.screen) + "/explane/Text", explanation));
        }
        Quit();
    }
}

// This is the button inside the screen itself. The list button in the header leads to ListLayer
// instead.
TEST_F(PlayLoopTest, TheListButtonsOfTheNextAndRetryScreensLeadToTheStageList) {
    for (const char* screen : {"NextLayer", "RetryLayer"}) {
        SCOPED_TRACE(screen);
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        Layers().SetLayer(screen);
        STEP(H().RunFrames(2));
        STEP(H().Tap("btn_list"));
        STEP(H().UntilLayer("StageSelectLayer", 1));
        Quit();
    }
}

namespace {

using canvasgeometry::CanvasRect;
using canvasgeometry::Overlap;

// Walks the tree below the node, a button before its own children, and leaves out the starting
// node itself. The pointers are borrowed and hold only as long as the tree does.
void CollectButtons(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (const auto& child : node.Children()) {
        if (child->Name().starts_with("btn_")) out.push_back(child.get());
        CollectButtons(*child, out);
    }
}

} // namespace

TEST_F(PlayLoopTest, ARectangleOverAResultScreensAdFrameLeavesEveryButtonFree) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    for (const char* name : {"ClearLayer", "MissLayer", "NextLayer", "RetryLayer"}) {
        SCOPED_TRACE(name);
        // The screens are opened without a result, since only their layout is measured.
        Layers().SetLayer(name);
        STEP(H().RunFrames(2));
        const engine::Node* frame = Node(std::string("Layers/") + name + "/AD");
        ASSERT_NE(frame, nullptr);
        // The ads put the view's centre on the frame's centre, whatever the frame's own size.
        const engine::Vec2 centre = CanvasRect(*frame).Center();
        // Turns the centre into the corner that the rectangle starts from: half the view's width
        // and height are subtracted, so the view lies evenly around the frame's centre.
        const engine::Rect ad{centre.x - sdk::RectangleAdView::WIDTH / 2, centre.y - sdk::RectangleAdView::HEIGHT / 2,
                              sdk::RectangleAdView::WIDTH, sdk::RectangleAdView::HEIGHT};
        std::vector<const engine::Node*> buttons;
        CollectButtons(*Node(std::string("Layers/") + name), buttons);
        // Without this check a screen on which no button was found would pass without comparing
        // anything.
        ASSERT_FALSE(buttons.empty());
        for (const engine::Node* button : buttons) {
            // Only buttons directly below the layer are compared with the ad.
            if (button->Parent() && button->Parent()->Name() != name) continue; // inside a panel (the trap)
            EXPECT_FALSE(Overlap(ad, CanvasRect(*button))) << button->Name();
        }
    }
}
