// The review dialog's two events and the share operation with the share plugin's stand-in.
#include <SDL.h>

#include "dialogs/HintDialog.h"
#include "dialogs/ReviewDialog.h"
#include "dialogs/ShareManager.h"
#include "e2e/DialogsFixture.h"
#include "sdk/SharePlugin.h"

// Sets an event on the review dialog, taps its buttons and reads what came of it: opened pages,
// the review flag, the hint state and the entries recorded by the share plugin. The accessors look
// their object up again on each call, because several tests boot and quit the game inside a loop.
// A turn of such a loop boots, acts, waits, checks and then quits. Timed checks look shortly
// before and shortly after the expected moment, so the waits and the delays in the game must be
// changed together.
class ReviewShareTest : public DialogsTest {
protected:
    // These accessors dereference the lookup without a check, so they may be called only while a
    // game is booted.
    ReviewDialog& Review() { return *Node("Dialogs/ReviewDialog")->GetComponent<ReviewDialog>(); }
    ShareManager& Share() { return *ShareManager::Find(&E()); }
    SharePlugin& Plugin() { return *SharePlugin::Find(&E()); }
    /// Shown as the play screens show it, slid in all the way.
    void ShowReview() {
        // The slide takes 0.5 s and the wait is 0.55 s, so a tap that follows meets a dialog at
        // rest.
        UI().DialogDispTime = 0.5f;
        UI().ShowDialog("ReviewDialog");
        STEP(H().Wait(0.55));
    }
};

// A plain TEST without the fixture: WithLineBreaks is static and works on text alone, so no game
// is booted.
TEST(ReviewText, ABackslashAndNMakeALineBreakAndRealLineBreaksStay) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The raw strings hold a backslash and a letter as two characters, the ordinary ones a real
    // line break. So the four characters of the third case become two line breaks, while a
    // backslash at the end or before a t is kept.
    for (const Case& c :
         {Case{R"(ぜひ\nレビューを)", "ぜひ\nレビューを"}, Case{"ぜひ\nレビューを", "ぜひ\nレビューを"},
          Case{R"(\n\n)", "\n\n"}, Case{R"(末尾の\)", R"(末尾の\)"}, Case{R"(\t)", R"(\t)"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReviewDialog::WithLineBreaks(c.text), c.shown);
    }
}

TEST_F(ReviewShareTest, TheBodyShowsTheSettingsTextWithItsLineBreaks) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // The dialog is not shown here: setting the event is enough to fill the body.
    Review().SetDefaultEvent(R"(いつもありがとうございます！\nレビューで応援してください。)");
    EXPECT_EQ(TextAt("Dialogs/ReviewDialog/bg/Text"), "いつもありがとうございます！\nレビューで応援してください。");
}

TEST_F(ReviewShareTest, TheReviewButtonRunsTheHandlerOfTheLastEventSetOnly) {
    struct Case {
        const char* name;
        bool hintLast;
    };
    // Both orders are run, so neither setter can win merely by its kind.
    for (const Case& c : {Case{"hint event after the default one", true}, Case{"default after hint", false}}) {
        SCOPED_TRACE(c.name);
        // The previous turn leaves IsReviewDone set, and Quit() writes the save, so this turn must
        // not start from that progress.
        ASSERT_NO_FATAL_FAILURE(BootFreshInstall());
        Game().HintCount = 3;
        ASSERT_NO_FATAL_FAILURE(OpenHint(0, 0));
        if (c.hintLast) {
            Review().SetDefaultEvent("default");
            Review().SetHintEvent("hint");
        } else {
            Review().SetHintEvent("hint");
            Review().SetDefaultEvent("default");
        }
        ASSERT_NO_FATAL_FAILURE(ShowReview());
        STEP(H().Tap("Dialogs/ReviewDialog/btn_review"));
        STEP(H().RunFrames(1));

        // Had both handlers run, the link would be listed twice.
        EXPECT_EQ(Opened(), std::vector<std::string>{RemoteReview().ShareLink}) << "the store page once";
        EXPECT_TRUE(Game().IsReviewDone);
        EXPECT_FALSE(DialogUp("ReviewDialog"));
        // The hint event takes the count from 3 to 4, lifts the cover and sets the first marker;
        // the default event leaves all three alone.
        EXPECT_EQ(Game().HintCount, c.hintLast ? 4 : 3);
        EXPECT_EQ(Shown("Dialogs/HintDialog/cover"), !c.hintLast);
        EXPECT_EQ(Markers(0), c.hintLast ? "1,0,0,0,0,0,0,0,0,0" : LevelSaveData::DEFAULT_HINTS);
        Quit();
    }
}

TEST_F(ReviewShareTest, AReviewIsSavedAndClosingRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Review().SetDefaultEvent("default");
    ASSERT_NO_FATAL_FAILURE(ShowReview());
    STEP(H().Tap("Dialogs/ReviewDialog/btn_close"));
    EXPECT_FALSE(Game().IsReviewDone);
    EXPECT_TRUE(Opened().empty());

    // The event set before the first showing also serves this one; closing does not use it up.
    ASSERT_NO_FATAL_FAILURE(ShowReview());
    STEP(H().Tap("Dialogs/ReviewDialog/btn_review"));
    EXPECT_TRUE(Game().IsReviewDone);
    Quit(); // the save files are written at shutdown
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    EXPECT_TRUE(Game().IsReviewDone);
}

TEST_F(ReviewShareTest, OnlyAMissingMessageSharesTheDefaultTextAndEveryShareCarriesTheStoreLink) {
    struct Case {
        const char* name;
        std::optional<std::string> message;
        std::string text;
    };
    const std::string defaultText =
        std::string("あなたのレビューで事件は早期解決する\t #Kuromaru ") + "https://mystery-studio.example/app";
    // A missing message and an empty one differ: nullopt brings the default text, while an empty
    // string is shared as it is, with the clipboard holding a line break and the link.
    for (const Case& c : {Case{"missing", std::nullopt, defaultText}, Case{"empty", std::string(), ""},
                          Case{"a message", std::string("第3問に挑戦中！"), "第3問に挑戦中！"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        const std::string link = Remote().ShareLink;
        // With an empty link the comparisons below could pass without proving that a link was
        // sent.
        ASSERT_FALSE(link.empty());
        Share().Share(c.message);
        // Looks at 0.95 s and again at 1.05 s, on both sides of the one-second delay.
        STEP(H().Wait(0.95));
        EXPECT_TRUE(Plugin().History().empty()) << "the share waits a second";
        STEP(H().Wait(0.1));
        ASSERT_EQ(Plugin().History().size(), 1u);
        EXPECT_EQ(Plugin().History()[0].text, c.text);
        EXPECT_EQ(Plugin().History()[0].link, link);
        // SDL hands over a copy that must be released with SDL_free, and a null result must not
        // reach std::string.
        char* clip = SDL_GetClipboardText();
        EXPECT_EQ(std::string(clip ? clip : ""), c.text + "\n" + link);
        SDL_free(clip);
        Quit();
    }
}

TEST_F(ReviewShareTest, APluginErrorIsTriedOnceMoreThenTheTextGoesAlone) {
    struct Case {
        int failures;
        std::size_t shared;
        bool withLink;
    };
    // One failure: the second try succeeds with the link. Two: both tries with the link fail and
    // the text goes alone. Three: that fails as well, nothing is recorded and the error is logged.
    // The logging case stands last, so its line cannot disturb the others.
    for (const Case& c : {Case{1, 1, true}, Case{2, 1, false}, Case{3, 0, false}}) {
        SCOPED_TRACE(c.failures);
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        Plugin().FailNext(c.failures);
        Share().Share(std::string("共有"));
        STEP(H().Wait(1.1));
        ASSERT_EQ(Plugin().History().size(), c.shared);
        // With three failures the history is empty and has no first entry to read.
        if (c.shared == 1) {
            EXPECT_EQ(Plugin().History()[0].link.empty(), !c.withLink);
        }
        EXPECT_EQ(engine::Log::Contains("ShareManager: the share failed"), c.shared == 0);
        // Nothing reaches the player.
        STEP(H().ExpectLayer("TopLayer"));
        EXPECT_TRUE(UI().ShownDialogs().empty());
        Quit();
    }
}
