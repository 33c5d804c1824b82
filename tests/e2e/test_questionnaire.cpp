// The questionnaire: its bundled file, the cards of one opening, and the trap cadence over the run.
#include <fstream>

#include "ads/AdsWiring.h"
#include "ads/GameAds.h"
#include "dialogs/QandADialog.h"
#include "e2e/CanvasGeometry.h"
#include "e2e/DialogsFixture.h"
#include "sdk/RectangleAdSdk.h"

namespace {

// Ends in a slash so that a control's name can be appended. It is a plain pointer, so it has to be
// wrapped in std::string before a literal is added to it.
constexpr const char* Q = "Dialogs/QandADialog/";

// Reads the file as raw bytes. If it can't be opened the result is an empty string, which Parse
// refuses, so the test stops at its first assertion.
std::string BundledQuestionnaire() {
    std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/questionnaire/QandAData.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasJapanese(const std::string& text) {
    // Every kana and kanji of UTF-8 starts with a lead byte of 0xE3 to 0xE9.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // char may be signed, and then a byte such as 0xE3 would be negative and fail the
        // comparison. Continuation bytes run from 0x80 to 0xBF and stay outside the range, so one
        // lead byte is enough: "あ" is E3 81 82 and matches on its first byte.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

} // namespace

// Checks the shipped content with the dialog's own parser and without starting the game. The two
// answers have to differ, because the result card shows the text of the chosen one.
TEST(Questionnaire, TheBundledFileHoldsAtLeastTwelveJapaneseQuestionsWithBothAnswers) {
    std::string error;
    const std::optional<InputJson> file = QandADialog::Parse(BundledQuestionnaire(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_GE(file->data.size(), 12u);
    for (const QandAJson& q : file->data) {
        SCOPED_TRACE(q.mes);
        EXPECT_TRUE(HasJapanese(q.mes));
        EXPECT_TRUE(HasJapanese(q.yes));
        EXPECT_TRUE(HasJapanese(q.no));
        EXPECT_NE(q.yes, q.no);
    }
}

// A refusal means two things together: no value comes back and the error text is filled. The
// inputs are a list cut short, "data" as an object, a question text that is an object, an array at
// the top level, and an empty file.
TEST(Questionnaire, AFileThatIsNotAQuestionnaireIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c : {Case{"{\"data\": [", "syntax"}, Case{"{\"data\": {}}", "data"},
                          Case{"{\"data\": [{\"mes\": {}}]}", "data[0].mes"}, Case{"[]", "object"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(QandADialog::Parse(c.text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // A missing "data" key is not an error, unlike one of the wrong type. It gives an empty list,
    // and the dialog has to cope with having no questions.
    const std::optional<InputJson> none = QandADialog::Parse("{\"other\": 1}", error);
    ASSERT_TRUE(none) << "a file without questions is readable and empty";
    EXPECT_TRUE(none->data.empty());
}

// Drives the dialog through its controls. Answer works on a question card; after it the result
// card hides both answer buttons, so a test has to tap btn_next before it answers again.
class QuestionnaireTest : public DialogsTest {
protected:
    QandADialog& QandA() { return *Node("Dialogs/QandADialog")->GetComponent<QandADialog>(); }
    void Open() {
        UI().DialogDispTime = 0;
        UI().ShowDialog("QandADialog");
        STEP(H().RunFrames(2));
    }
    void Answer(bool yes) { STEP(H().Tap(std::string(Q) + (yes ? "btn_yes" : "btn_no"))); }
    std::string Title() { return TextAt(std::string(Q) + "title"); }
    std::string Counter() { return TextAt(std::string(Q) + "count/Text"); }
    bool Up(const char* name) { return Shown(std::string(Q) + name); }
};

// Goes through the dialog twice per run, with one question and with three. For three, the cards
// 1/3 and 2/3 lead on by btn_next and 3/3 ends on the thanks text with btn_close. The second
// opening must start again at 1. Traps are off, so nothing holds the buttons.
TEST_F(QuestionnaireTest, EachOpeningCountsItsQuestionsAndEndsOnTheThanksCard) {
    for (int questions : {1, 3}) {
        SCOPED_TRACE(questions);
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        Remote().QuestionNum = questions;
        Remote().TrapOn = 0;
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_NO_FATAL_FAILURE(Open());
            for (int n = 1; n <= questions; ++n) {
                EXPECT_EQ(Title(), "アンケート");
                EXPECT_EQ(Counter(), std::to_string(n) + "/" + std::to_string(questions));
                EXPECT_TRUE(Up("btn_yes") && Up("btn_no") && Up("count"));
                EXPECT_FALSE(Up("btn_close") || Up("btn_next") || Up("option"));
                // Read before answering, because the tap turns the card over and hides the button
                // this label belongs to.
                const std::string yes = TextAt(std::string(Q) + "btn_yes/label");
                ASSERT_NO_FATAL_FAILURE(Answer(true));
                EXPECT_EQ(Title(), "回答結果");
                EXPECT_EQ(TextAt(std::string(Q) + "question"), yes) << "the chosen answer's text";
                EXPECT_FALSE(Up("btn_yes") || Up("btn_no") || Up("count"));
                // The last answer has no next button. With a single question this branch is
                // skipped entirely and the first answer leads straight to the thanks card.
                if (n < questions) {
                    EXPECT_EQ(TextAt(std::string(Q) + "option"), QandADialog::OPTION_NEXT);
                    EXPECT_TRUE(Up("btn_next"));
                    EXPECT_FALSE(Up("btn_close"));
                    STEP(H().Tap(std::string(Q) + "btn_next"));
                }
            }
            EXPECT_EQ(TextAt(std::string(Q) + "option"), QandADialog::OPTION_THANKS);
            EXPECT_TRUE(Up("btn_close"));
            EXPECT_FALSE(Up("btn_next"));
            STEP(H().Tap(std::string(Q) + "btn_close"));
            EXPECT_FALSE(DialogUp("QandADialog"));
            EXPECT_TRUE(engine::Log::Contains("### QandA MaxAdManager.Instance.ShowBanner"));
            STEP(H().Wait(0.6));
        }
        Quit();
    }
}

// The trap is due on every third answer, but each opening has two questions. Answers one and two
// leave the counter at 2 with no trap; the third, given in the second opening, resets it to 0 and
// schedules one. The counter is kept by the game, so it outlives the dialog's closing, while the
// question count starts over.
TEST_F(QuestionnaireTest, TheTrapCadenceCarriesAcrossOpeningsAndHoldsTheNextButton) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    dialogtest::FakeAds& ads = AddAds();
    Remote().QuestionNum = 2;
    Remote().QaTrapCount = 3;
    Remote().TrapOn = 1;
    Remote().TrapTime = 1;
    Remote().RectangleOn = 1;

    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    STEP(H().Tap(std::string(Q) + "btn_next"));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    EXPECT_EQ(Game().QATrapCount, 2);
    EXPECT_FALSE(QandA().IsTrap());
    STEP(H().Tap(std::string(Q) + "btn_close"));
    STEP(H().Wait(0.6));

    // The third answer of the run is in the next opening.
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    EXPECT_EQ(Game().QATrapCount, 0);
    EXPECT_TRUE(QandA().IsTrap());
    EXPECT_TRUE(engine::Log::Contains("### Q&A TrapTime = 1"));
    // The tap lands while the trap is scheduled but not yet visible. It must have no effect, or
    // the player could move on before the trap appears.
    STEP(H().Tap(std::string(Q) + "btn_next"));
    EXPECT_EQ(Title(), "回答結果") << "the next button waits for the trap";
    // Brackets the one-second TrapTime: nothing at 0.95 seconds, and the trap is up at 0.95 + 0.1
    // = 1.05.
    STEP(H().Wait(0.95));
    EXPECT_FALSE(Up("Trap"));
    STEP(H().Wait(0.1));
    EXPECT_TRUE(Up("Trap"));
    EXPECT_TRUE(engine::Log::Contains("=== Trap ==="));
    EXPECT_EQ(ads.shown.back(), "trap 4");
    // The game's own record must name the same slot as the ad that was shown.
    EXPECT_EQ(Game().CurrentTrapRectangle, 4);

    STEP(H().Tap(std::string(Q) + "Trap/btn_close"));
    EXPECT_TRUE(Up("Trap")) << "not closable in its first half second";
    // The trap has been up for a moment already, so another half second takes it past the time in
    // which its close button is held.
    STEP(H().Wait(0.5));
    STEP(H().Tap(std::string(Q) + "Trap/btn_close"));
    EXPECT_FALSE(Up("Trap"));
    // Closing the trap puts the questionnaire's own rectangle back in place, which is why it is
    // the latest entry.
    EXPECT_EQ(ads.shown.back(), "rect 2 QandA");
    STEP(H().Tap(std::string(Q) + "btn_next"));
    EXPECT_EQ(Title(), "アンケート");
    // One of this opening's two questions is answered, so the held button now leads to the second.
    EXPECT_EQ(Counter(), "2/2");
}

// With a cadence of 1 each answer makes a trap due. The sixth is exempt but still resets the
// counter, and a seventh question is there to show that traps resume afterwards.
TEST_F(QuestionnaireTest, WithACadenceOfOneEveryAnswerButTheSixthSchedulesATrap) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Remote().QuestionNum = 7;
    Remote().QaTrapCount = 1;
    Remote().TrapOn = 1;
    Remote().TrapTime = 0.2f;
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(Answer(n % 2 == 0));
        EXPECT_EQ(QandA().IsTrap(), n != QandADialog::NO_TRAP_QUESTION);
        EXPECT_EQ(Game().QATrapCount, 0) << "the counter is reset on the sixth too";
        if (QandA().IsTrap()) {
            // Covers the 0.2 seconds until the trap appears and the half second in which it can't
            // be closed, with 0.05 to spare.
            STEP(H().Wait(0.75));
            STEP(H().Tap(std::string(Q) + "Trap/btn_close"));
        }
        if (n < 7) STEP(H().Tap(std::string(Q) + "btn_next"));
    }
    EXPECT_TRUE(Up("btn_close"));
}

// Uses the build's ads in place of the recording fake, so the rectangle really occupies the
// screen. The close button has to be reachable under each of the slots that can fill a trap.
TEST_F(QuestionnaireTest, WithTheAdsOfTheBuildTheTrapsAdLeavesItsCloseButtonFree) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // The ads of the build, with every slot set up as the game manager does it at start.
    AdsWiring::Provide(E());
    for (int slot = 1; slot <= 3; ++slot)
        app->Ads().SetupRectangleSlot(slot);
    app->Ads().SetupAdgSlot();
    // Draws that take every trap slot in turn with the standard weights (50, 30, 10 and 10 for the second SDK).
    const int draws[] = {10, 60, 85, 95};
    int drawn = 0;
    // Repeats the four draws in order. The weights add up to the limits 50, 80, 90 and 100, so 10
    // falls in the first slot, 60 in the second, 85 in the third and 95 in the second SDK.
    app->Ads().SetDraw([&] { return draws[drawn++ % 4]; });
    STEP(H().Wait(1));
    Remote().QuestionNum = 7;
    Remote().QaTrapCount = 1;
    Remote().TrapOn = 1;
    Remote().TrapTime = 0.2f;
    Remote().RectangleOn = 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    // Stops at the fifth answer, before the sixth that has no trap to close. With seven questions
    // set, btn_next is still there after each of these.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(Answer(n % 2 == 0));
        STEP(H().Wait(0.75));
        // The trap can come from either SDK, so the views of both are added up. Exactly one means
        // the questionnaire's own rectangle has made way and isn't showing beside the trap's.
        ASSERT_EQ(sdk::RectangleAdSdk::Find(&E())->VisibleViews().size() +
                      (H().ExpectVisible("SdkOverlay/AdgTrapRectangleManagerView") ? 1 : 0),
                  1u)
            << "the trap's rectangle is up";
        STEP(H().Tap(std::string(Q) + "Trap/btn_close"));
        // This tap also proves the one before it: while the trap is up the next button is held,
        // and the following answer would find no question card.
        STEP(H().Tap(std::string(Q) + "btn_next"));
    }
}

// With a single question the close button is available while the trap is still pending. Closing
// has to cancel the trap and also release the hold on btn_next, which the second opening checks
// with traps off.
TEST_F(QuestionnaireTest, ClosingWithATrapPendingCancelsItAndTheNextOpeningAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    dialogtest::FakeAds& ads = AddAds();
    Remote().QuestionNum = 1;
    Remote().QaTrapCount = 1;
    Remote().TrapOn = 1;
    Remote().TrapTime = 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ASSERT_TRUE(QandA().IsTrap());
    STEP(H().Tap(std::string(Q) + "btn_close"));
    // Longer than the one-second TrapTime, so a trap that had survived the closing would have
    // appeared by now.
    STEP(H().Wait(1.5));
    EXPECT_FALSE(engine::Log::Contains("=== Trap ==="));
    // rfind with position 0 matches just at the start of the text. Entries such as "rect 2 QandA"
    // are therefore allowed, and one like "trap 4" is not.
    EXPECT_TRUE(
        std::none_of(ads.shown.begin(), ads.shown.end(), [](const std::string& s) { return s.rfind("trap", 0) == 0; }));

    Remote().QuestionNum = 2;
    Remote().TrapOn = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    STEP(H().Tap(std::string(Q) + "btn_next"));
    EXPECT_EQ(Counter(), "2/2") << "the next button works again";
}

// Replaces the bundled questions with an empty list through an asset folder of the test's own. No
// question card can be shown, so the close button must be there from the start.
TEST_F(QuestionnaireTest, WithoutQuestionsThePlayerCanOnlyLeave) {
    engine::RunOptions options;
    options.assets = (data / "overlay").string();
    // Written before boot, under the same relative path as the bundled file, so that the game
    // finds it in the overlay.
    data.Write("overlay/questionnaire/QandAData.json", "{\"data\": []}");
    ASSERT_NO_FATAL_FAILURE(BootDialogs(options));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Up("btn_yes") || Up("btn_no") || Up("btn_next"));
    EXPECT_TRUE(Up("btn_close"));
    STEP(H().Tap(std::string(Q) + "btn_close"));
    EXPECT_FALSE(DialogUp("QandADialog"));
}

// Opens the dialog with rectangles on and then off in the same run, so the second opening must
// also hide a frame that the first one showed.
TEST_F(QuestionnaireTest, WithoutRectanglesTheAdFrameIsHidden) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    dialogtest::FakeAds& ads = AddAds();
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        Remote().RectangleOn = on;
        // The list grows with each ad, so the first opening's entry has to go before the second is
        // judged.
        ads.shown.clear();
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Up("AD"), on == 1);
        STEP(H().Wait(0.1)); // the ad goes over the frame once the dialog is in place
        // The whole list is compared, so a second rectangle or a trap would fail the check as
        // well.
        EXPECT_EQ(ads.shown, on == 1 ? std::vector<std::string>{"rect 2 QandA"} : std::vector<std::string>{});
        STEP(H().KeyBack());
        STEP(H().RunFrames(1));
    }
}

using canvasgeometry::CanvasRect;
using canvasgeometry::Inside;
using canvasgeometry::Overlap;

// The rectangle goes into the questionnaire's own frame, on the question card and on the result card, and
// covers none of the card's controls.
TEST_F(QuestionnaireTest, TheRectangleSitsInTheDialogsFrameClearOfItsControls) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    AdsWiring::Provide(E()); // the ads of the build
    app->Ads().SetupRectangleSlot(1);
    Remote().RectangleOn = 1;
    Remote().TrapOn = 0;
    Remote().QuestionNum = 2;
    app->Ads().SetDraw([] { return 1; }); // the first slot
    STEP(H().Wait(1));                    // the slots load
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const char* card : {"question", "result"}) {
        SCOPED_TRACE(card);
        // The second pass stays in the same opening and answers the question, which turns the card
        // to its result with a different set of buttons.
        if (std::string(card) == "result") {
            ASSERT_NO_FATAL_FAILURE(Answer(true));
        }
        STEP(H().RunFrames(2));
        const auto views = sdk::RectangleAdSdk::Find(&E())->VisibleViews();
        ASSERT_EQ(views.size(), 1u);
        const engine::Rect ad = CanvasRect(*views[0]->GetNode());
        EXPECT_TRUE(Inside(ad, CanvasRect(*At(std::string(Q) + "AD")))) << "in the dialog's frame";
        for (const auto& child : At("Dialogs/QandADialog")->Children()) {
            // Looks at the dialog's direct children named as buttons, and at those just now
            // active. A hidden button may share its place with the ad, since the player can't
            // reach it on this card.
            if (!child->Name().starts_with("btn_") || !child->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(ad, CanvasRect(*child))) << child->Name();
        }
    }
}

// Closing the questionnaire puts the banner back as the screen under it had it: back over the top screen,
// still hidden over a play screen whose bottom bar it would cover.
TEST_F(QuestionnaireTest, ClosingRestoresTheBannerOfTheScreenUnderneath) {
    for (const bool playScreen : {false, true}) {
        SCOPED_TRACE(playScreen ? "over the play screen" : "over the top screen");
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        AdsWiring::Provide(E()); // the ads of the build
        Remote().QuestionNum = 1;
        Remote().TrapOn = 0;
        Remote().RectangleOn = 0;
        STEP(H().Wait(1));
        if (playScreen) {
            Play(0, 0);
            Game().HideBanner(); // as the play screen does
        }
        STEP(H().RunFrames(1));
        const bool before = H().Find("SdkOverlay/Banner")->ActiveInHierarchy();
        // Confirms the starting point, so that the comparison at the end isn't made between two
        // states that were both wrong.
        EXPECT_EQ(before, !playScreen);
        ASSERT_NO_FATAL_FAILURE(Open());
        STEP(H().ExpectHidden("SdkOverlay/Banner"));
        ASSERT_NO_FATAL_FAILURE(Answer(true));
        STEP(H().Tap(std::string(Q) + "btn_close"));
        // Gives the closing time to finish before the banner is compared with its earlier state.
        STEP(H().Wait(0.6));
        EXPECT_EQ(H().Find("SdkOverlay/Banner")->ActiveInHierarchy(), before);
        Quit();
    }
}
