// The trap cadence of the result screens, the cushion and the questionnaire, paced by the game manager's
// counters against the remote status; what each showing asks of the ads is recorded.
#include "ads/AdsFixture.h"
#include "engine/scene/Component.h"

namespace {

/// The run's ads with every call that matters to the cadence written down ("rect 1 before", "trap 2", ...).
class RecordingAds : public GameAds {
public:
    // Grows in call order until Take() empties it.
    std::vector<std::string> calls;
    int slot = 1; // what every draw gives

    explicit RecordingAds(engine::Engine& world) : GameAds(world, 1) {
        // Pins the random draw, so the outcome of a test never depends on chance.
        SetDraw([] { return 1; });
    }
    // Returns the fixed slot, which is why the later entries read "rect 1" and "trap 1". Like the
    // other overrides it only records and never calls the base class, while TrapScreenShown is
    // left as it is, so the real cadence runs.
    int CheckRectangleAdPercent(bool trapFlag) override {
        calls.push_back(trapFlag ? "draw trap" : "draw");
        return slot;
    }
    void ShowRectangle(int s, RectanglePosition position, engine::Node*) override {
        // Indexed by the enum's value, so the words must stay in the order of RectanglePosition.
        static constexpr const char* POSITIONS[] = {"after", "before", "qanda"};
        calls.push_back("rect " + std::to_string(s) + " " + POSITIONS[static_cast<int>(position)]);
    }
    void ShowTrapRectangle(int s) override { calls.push_back("trap " + std::to_string(s)); }
    void HideRectangle() override { calls.emplace_back("hide rects"); }
    void HideTrapRectangle() override { calls.emplace_back("hide traps"); }
    void ShowBanner() override { calls.emplace_back("banner"); }
    void HideBanner() override { calls.emplace_back("hide banner"); }
    void ShowInterstitial() override { calls.emplace_back("interstitial"); }
    // Hands over the list and leaves an empty one, so each check sees only the calls made since
    // the previous check.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Fixture with one result screen, made of a trap panel and a rectangle frame, shared by every
// showing in a test. The ads are recorded while the game manager's real counters decide what each
// showing gets.
class TrapCadenceTest : public adstest::AdsTest {
protected:
    std::unique_ptr<RecordingAds> recording;
    GameManager* game = nullptr;
    engine::Node* screenNode = nullptr;
    engine::Component* screen = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* frame = nullptr;

    void SetUp() override {
        // The base cadence is a trap at every third result, opening 1.5 s after the showing. The
        // interstitial count of 100 is out of reach for these tests, so none comes up unless a
        // test lowers it.
        Status& s = RemoteStatus();
        s.TrapOn = 1;
        s.TrapCount = 3;
        s.TrapTime = 1.5f;
        s.RectangleOn = 1;
        s.InterstitialCount = 100;
        s.QaTrapCount = 2;
        World();
        recording = std::make_unique<RecordingAds>(*eng);
        game = Add<GameManager>("GameManager");
        Frames(1);
        screenNode = eng->Scene().Find("Canvas")->CreateChild("ResultLayer");
        screen = screenNode->AddComponent<engine::Component>();
        panel = screenNode->CreateChild("TrapBg");
        // Starts hidden, so an active panel means that a trap has opened.
        panel->SetActive(false);
        frame = screenNode->CreateChild("AD");
    }

    // Reports a showing to the ads and returns its trap, which the caller must keep: destroying it
    // cancels a trap that hasn't opened yet. The names are indexed by the value of TrapScreen and
    // appear in the log lines, as in "### Clear TrapTime = 1.5".
    std::unique_ptr<ITrapAd> Show(TrapScreen kind, bool trapAllowed = true) {
        static constexpr const char* NAMES[] = {"Clear", "Miss", "Cushion", "Q&A"};
        TrapAdScreen s{kind, screen, panel, frame, NAMES[static_cast<int>(kind)], trapAllowed};
        return recording->TrapScreenShown(s);
    }
    using Calls = std::vector<std::string>;
};

TEST_F(TrapCadenceTest, EveryThirdResultOfAnyKindGetsTheTrapTheOthersARectangle) {
    const TrapScreen results[] = {TrapScreen::Clear, TrapScreen::Miss, TrapScreen::Clear, TrapScreen::Clear,
                                  TrapScreen::Miss,  TrapScreen::Miss, TrapScreen::Clear};
    int n = 0;
    for (TrapScreen kind : results) {
        ++n;
        std::unique_ptr<ITrapAd> trap = Show(kind);
        // Results 3 and 6 are due. One is a clear and the other a miss, which shows that both
        // kinds advance the same counter.
        const bool due = n % 3 == 0;
        EXPECT_EQ(trap->BlocksForward(), due) << "result " << n;
        if (due) {
            EXPECT_EQ(recording->Take(), (Calls{"hide banner"})) << "result " << n;
            EXPECT_EQ(game->TrapCount, 0);
            // The two steps fall on either side of the 1.5 s wait: 1.45 s is too early and 1.55 s
            // is past it.
            Seconds(1.45);
            EXPECT_FALSE(panel->ActiveSelf()) << "result " << n << ": the trap waits TrapTime";
            Seconds(0.1);
            EXPECT_TRUE(panel->ActiveSelf()) << "result " << n;
            EXPECT_EQ(recording->Take(), (Calls{"hide rects", "draw trap", "trap 1", "hide banner"})) << "result " << n;
            EXPECT_EQ(game->CurrentTrapRectangle, 1);
            // Takes the trap to 0.55 s after its opening, beyond the half second in which a clear
            // screen refuses to close.
            Seconds(0.5);
            EXPECT_TRUE(trap->Close());
            EXPECT_EQ(recording->Take(), (Calls{"hide traps", "banner"})) << "result " << n;
        } else {
            EXPECT_EQ(recording->Take(), (Calls{"hide banner", "draw", "rect 1 before"})) << "result " << n;
            EXPECT_EQ(game->CurrentRectangle, 1);
            EXPECT_EQ(game->TrapCount, n % 3);
        }
        panel->SetActive(false);
    }
    EXPECT_TRUE(engine::Log::Contains("### Clear TrapTime = 1.5"));
    EXPECT_TRUE(engine::Log::Contains("### Miss TrapTime = 1.5"));
}

TEST_F(TrapCadenceTest, WhatAResultShowsWhenTheSwitchesAreOff) {
    struct Case {
        const char* name;
        std::int64_t trapOn, trapCount, rectangleOn;
        Calls calls; // of the first result
        bool frameShown;
    };
    // In the first row the trap's turn still comes, but with traps off neither a trap nor a
    // rectangle replaces it. In the third row the count of 3 isn't reached, so it's the
    // rectangle's turn, and with rectangles off the banner returns and the frame is hidden.
    const Case cases[] = {
        {"traps off at the trap's turn: nothing at all", 0, 1, 1, {"hide banner"}, true},
        {"a trap count of 1 traps every result", 1, 1, 1, {"hide banner"}, true},
        {"rectangles off: the banner", 1, 3, 0, {"hide banner", "banner"}, false},
    };
    for (const Case& c : cases) {
        Status& s = RemoteStatus();
        s.TrapOn = c.trapOn;
        s.TrapCount = c.trapCount;
        s.RectangleOn = c.rectangleOn;
        // Counter and frame are put back so that each case is judged as a first result with its
        // frame showing.
        game->TrapCount = 0;
        frame->SetActive(true);
        // Drops what the previous case left behind. The trap of the second case opens during its
        // two seconds, and those calls would otherwise be counted against the third.
        recording->Take();
        std::unique_ptr<ITrapAd> trap = Show(TrapScreen::Clear);
        EXPECT_EQ(recording->Take(), c.calls) << c.name;
        EXPECT_EQ(frame->ActiveSelf(), c.frameShown) << c.name;
        EXPECT_EQ(trap->BlocksForward(), c.trapOn == 1 && c.trapCount <= 1) << c.name;
        Seconds(2);
        EXPECT_EQ(panel->ActiveSelf(), c.trapOn == 1 && c.trapCount <= 1) << c.name;
        panel->SetActive(false);
    }
}

TEST_F(TrapCadenceTest, TheClearScreenWaitsForTheCloseTheMissScreenOnlyForTheTrap) {
    RemoteStatus().TrapCount = 1;
    struct Case {
        TrapScreen kind;
        bool blockedOnceOpen;
        bool closesAtOnce;
    };
    for (const Case c : {Case{TrapScreen::Clear, true, false}, Case{TrapScreen::Miss, false, true}}) {
        std::unique_ptr<ITrapAd> trap = Show(c.kind);
        EXPECT_TRUE(trap->BlocksForward()) << "during the wait";
        // The trap opened at 1.5 s, so the first close comes 0.05 s later. The next two come at
        // 0.45 s and 0.6 s, on either side of the half second.
        Seconds(1.55);
        ASSERT_TRUE(trap->IsOpen());
        EXPECT_EQ(trap->BlocksForward(), c.blockedOnceOpen);
        EXPECT_EQ(trap->Close(), c.closesAtOnce) << "a close within half a second of the opening";
        Seconds(0.4);
        if (!c.closesAtOnce) {
            EXPECT_FALSE(trap->Close()) << "still within half a second";
        }
        Seconds(0.15);
        if (!c.closesAtOnce) {
            EXPECT_TRUE(trap->Close());
        }
        EXPECT_FALSE(trap->IsOpen());
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FALSE(trap->BlocksForward());
    }
    EXPECT_EQ(LogCount("=== Trap ==="), 1u) << "the clear screen's line only";
}

TEST_F(TrapCadenceTest, AScreenLeftBeforeItsTrapShowsNoTrapLater) {
    RemoteStatus().TrapCount = 1;
    std::unique_ptr<ITrapAd> trap = Show(TrapScreen::Clear);
    Seconds(1);
    // Leaving a screen destroys its trap while 0.5 s of the wait remains.
    trap.reset();
    std::unique_ptr<ITrapAd> next = Show(TrapScreen::Miss); // the next screen's own trap is due too
    // The first trap would have opened by now, 2 s after its showing, while the second is only 1 s
    // into its own wait. A closed panel therefore proves that the first was cancelled.
    Seconds(1);
    EXPECT_FALSE(panel->ActiveSelf()) << "the dropped trap did nothing";
    Seconds(0.6);
    EXPECT_TRUE(next->IsOpen());
    // Only an opened clear trap writes this line, and the one that opened here belongs to the miss
    // screen.
    EXPECT_EQ(LogCount("=== Trap ==="), 0u);
}

TEST_F(TrapCadenceTest, TheCushionCountsTheInterstitialFirstThenItsTraps) {
    Status& s = RemoteStatus();
    s.InterstitialCount = 3;
    s.TrapCount = 2;
    struct Showing {
        Calls calls; // at the showing
        Calls later; // within TrapTime
        bool trap;
    };
    // The interstitial takes every third showing and leaves the trap counter alone. The counter
    // therefore runs 1, 2 over showings 1 and 2, and again over 4 and 5, which puts the traps at 2
    // and 5.
    const Showing showings[] = {
        {{}, {"draw", "rect 1 before"}, false},                           // trap count 1
        {{}, {"hide rects", "draw trap", "trap 1", "hide banner"}, true}, // trap count 2: trap
        {{"interstitial", "banner"}, {}, false},                          // interstitial 3: no trap count
        {{}, {"draw", "rect 1 before"}, false},                           // trap count 1
        {{}, {"hide rects", "draw trap", "trap 1", "hide banner"}, true}, // trap count 2: trap
        {{"interstitial", "banner"}, {}, false},
    };
    int n = 0;
    for (const Showing& showing : showings) {
        ++n;
        // Hidden first, so that the check below proves the showing itself turned the frame on.
        frame->SetActive(false);
        std::unique_ptr<ITrapAd> trap = Show(TrapScreen::Cushion);
        EXPECT_EQ(recording->Take(), showing.calls) << "showing " << n;
        EXPECT_EQ(trap->BlocksForward(), showing.trap) << "showing " << n;
        if (!showing.trap && showing.calls.empty()) {
            EXPECT_TRUE(frame->ActiveSelf()) << "showing " << n;
            Seconds(0.55);
            EXPECT_TRUE(recording->calls.empty()) << "the rectangle comes 0.6 s after the showing";
        }
        // Long enough for either kind: the rectangle is due at 0.6 s and the trap at 1.5 s. The
        // close that follows comes only about 0.1 s after the opening, which a clear screen would
        // refuse.
        Seconds(1.6);
        EXPECT_EQ(recording->Take(), showing.later) << "showing " << n;
        if (showing.trap) {
            EXPECT_TRUE(trap->Close()) << "the cushion's close works at once";
            EXPECT_EQ(recording->Take(), (Calls{"hide traps", "banner"}));
        }
    }
}

TEST_F(TrapCadenceTest, QuestionnaireAnswersCountTowardsTheirOwnTrapAcrossOpenings) {
    // Answers 1 to 7 with a questionnaire trap every second answer; the sixth question never gets one.
    struct Answer {
        int question;
        bool trap;
    };
    // Answer 4 is question 1 again and still gets its trap, so a new opening doesn't restart the
    // count. Answer 6 is due as well, but its question allows no trap. Its turn is used up and the
    // count starts over, which makes answer 8 the next one due.
    const Answer answers[] = {{1, false}, {2, true},  {3, false}, {1, true},
                              {5, false}, {6, false}, {7, false}, {8, true}};
    int n = 0;
    for (const Answer& a : answers) {
        ++n;
        std::unique_ptr<ITrapAd> trap = Show(TrapScreen::Questionnaire, a.question != 6);
        EXPECT_EQ(trap->BlocksForward(), a.trap) << "answer " << n;
        if (!a.trap) {
            // A counter at 0 with no trap means that a due turn was spent on a question that
            // allows none, and then no rectangle comes either. Otherwise the answer gets its usual
            // rectangle.
            const bool counted = game->QATrapCount != 0;
            const Calls expected = counted ? Calls{"draw", "rect 1 qanda"} : Calls{};
            EXPECT_EQ(recording->Take(), expected) << "answer " << n;
            continue;
        }
        Seconds(1.55);
        EXPECT_EQ(recording->Take(), (Calls{"hide rects", "draw trap", "trap 1", "hide banner"})) << "answer " << n;
        EXPECT_FALSE(trap->Close()) << "answer " << n << ": within half a second";
        // Brings the trap to 0.6 s after its opening, when the close is accepted. Unlike on the
        // result screens, closing brings back a rectangle and not the banner.
        Seconds(0.55);
        EXPECT_TRUE(trap->Close());
        EXPECT_EQ(recording->Take(), (Calls{"hide traps", "draw", "rect 1 qanda"})) << "the rectangle comes back";
    }
    // One line for each trap that was due and allowed: answers 2, 4 and 8.
    EXPECT_EQ(LogCount("### Q&A TrapTime = 1.5"), 3u);
}

} // namespace
