// The rectangle slot managers over the two rectangle SDK stand-ins: set-up by the remote weights, loaded
// views that wait hidden, a fresh ad after every hide, and the retries after failures.
#include "ads/AdgRectangleManager.h"
#include "ads/AdgTrapRectangleManager.h"
#include "ads/AdsFixture.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "ads/TrapRectangleManager3rd.h"
#include "sdk/AdgSdk.h"
#include "sdk/RectangleAdSdk.h"

namespace {

// Shared fixture for the slot tests. A test writes its weights through RemoteStatus() before it
// calls Start(), because the slots are chosen while the world comes up, then lets simulated time
// pass so that the loads can arrive or fail.
class RectangleSlotsTest : public adstest::AdsTest {
protected:
    RectangleManager* first = nullptr;
    RectangleManager2nd* second = nullptr;
    RectangleManager3rd* third = nullptr;
    TrapRectangleManager* trap1 = nullptr;
    TrapRectangleManager2nd* trap2 = nullptr;
    TrapRectangleManager3rd* trap3 = nullptr;
    AdgRectangleManager* adg = nullptr;
    AdgTrapRectangleManager* adgTrap = nullptr;
    GameManager* game = nullptr;

    /// Every slot manager and the game manager, which sets up the slots the status enables.
    void Start() {
        World();
        first = Add<RectangleManager>("RectangleManager");
        second = Add<RectangleManager2nd>("RectangleManager2nd");
        third = Add<RectangleManager3rd>("RectangleManager3rd");
        trap1 = Add<TrapRectangleManager>("TrapRectangleManager");
        trap2 = Add<TrapRectangleManager2nd>("TrapRectangleManager2nd");
        trap3 = Add<TrapRectangleManager3rd>("TrapRectangleManager3rd");
        adg = Add<AdgRectangleManager>(AdgRectangleManager::NODE_NAME);
        adgTrap = Add<AdgTrapRectangleManager>(AdgTrapRectangleManager::NODE_NAME);
        // The game manager is added last, so the slot managers are already in the scene when it
        // looks at the weights.
        game = AddGame();
        Frames(1);
    }
    // Counts the views of the first SDK only. Those of the second SDK are checked through
    // IsVisible() on their own bridges.
    [[nodiscard]] std::size_t VisibleRectangles() const {
        return sdk::RectangleAdSdk::Find(eng.get())->VisibleViews().size();
    }
};

TEST_F(RectangleSlotsTest, OnlyTheSlotsWithAWeightAreSetUp) {
    Status& s = RemoteStatus();
    // The weights show that an ordinary slot and its trap twin are set up together, whichever of
    // the two has the weight. AdmobRatio1 alone also loads trap1, TrapAdmobRatio3 alone also loads
    // third, and TrapAdgRatio alone initialises the ordinary adg bridge. Both of the second pair's
    // weights are left alone, so neither of its slots loads.
    s.AdmobRatio1 = 50;
    s.TrapAdmobRatio3 = 10;
    s.TrapAdgRatio = 5;
    Start();
    Seconds(1);
    EXPECT_EQ(first->ViewCount(), 3u) << "one view per use";
    EXPECT_TRUE(first->isLoaded);
    EXPECT_TRUE(trap1->IsLoaded());
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_FALSE(trap2->IsLoaded());
    EXPECT_TRUE(third->IsLoaded());
    EXPECT_TRUE(trap3->IsLoaded());
    ASSERT_NE(adg->Slot().Bridge(), nullptr);
    EXPECT_TRUE(adg->Slot().Bridge()->IsInitialized());
    EXPECT_EQ(VisibleRectangles(), 0u) << "a loaded view waits hidden for a screen";

    // Slot numbers count from 0, so 1 is the second manager, which has no weight here, and 0 is
    // the first.
    Ads().ShowRectangle(1, RectanglePosition::BeforeResult, nullptr);
    EXPECT_EQ(VisibleRectangles(), 0u) << "a slot never set up shows nothing";
    Ads().ShowRectangle(0, RectanglePosition::BeforeResult, nullptr);
    ASSERT_EQ(VisibleRectangles(), 1u);
    EXPECT_EQ(sdk::RectangleAdSdk::Find(eng.get())->VisibleViews()[0], first->View(RectanglePosition::BeforeResult));
    EXPECT_EQ(first->AndroidAdUnitId, "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(RectangleSlotsTest, ARectangleGoesOverTheScreensFrameOrToTheBottomWithoutOne) {
    RemoteStatus().AdmobRatio1 = 10;
    RemoteStatus().AdmobRatio2 = 10;
    RemoteStatus().AdgRatio = 10;
    Start();
    Seconds(1);
    engine::Node* frame = eng->Scene().Find("Canvas")->CreateChild("AD");
    frame->Rect().anchoredPosition = {0, -80};
    frame->SetSize({600, 500});
    // The view is fetched through a function because it is looked up only after ShowRectangle has
    // run for that slot.
    struct Case {
        int slot;
        std::function<engine::Node*()> view;
    };
    const Case cases[] = {
        {0, [&] { return first->View(RectanglePosition::BeforeResult)->GetNode(); }},
        {1, [&] { return second->Slot().View()->GetNode(); }},
        {5, [&] { return OverlayNode("AdgRectangleManagerView"); }},
    };
    for (const Case& c : cases) {
        Ads().ShowRectangle(c.slot, RectanglePosition::BeforeResult, frame);
        engine::Node* view = c.view();
        ASSERT_NE(view, nullptr) << c.slot;
        EXPECT_TRUE(view->ActiveInHierarchy()) << c.slot;
        // The centre is taken through the world matrix, so the check holds whatever the view's
        // pivot or parent. It should land on the frame's own centre, (0, -80).
        const engine::Vec2 centre = view->WorldMatrix().Apply(view->LocalRect().Center());
        EXPECT_NEAR(centre.x, 0, 0.01) << c.slot;
        EXPECT_NEAR(centre.y, -80, 0.01) << c.slot;
        // Hidden again before the next slot, so that each case starts with no rectangle left up by
        // the one before.
        Ads().HideRectangle();
    }
    // AfterResult uses another of the first manager's views, one that no frame has positioned so
    // far in this test.
    Ads().ShowRectangle(0, RectanglePosition::AfterResult, nullptr);
    engine::Node* bottom = first->View(RectanglePosition::AfterResult)->GetNode();
    // The canvas has its origin in the middle, with the bottom edge at -667. A centre 250 above
    // that edge is at -417.
    EXPECT_NEAR(bottom->WorldMatrix().Apply(bottom->LocalRect().Center()).y, -667 + 250, 0.01)
        << "the SDK's own place: the bottom of the screen";
}

TEST_F(RectangleSlotsTest, TheFirstSlotShowsOneUseAtATimeOverItsScreensFrame) {
    RemoteStatus().AdmobRatio1 = 10;
    Start();
    Seconds(1);
    engine::Node* canvas = eng->Scene().Find("Canvas");
    engine::Node* missFrame = canvas->CreateChild("MissAD");
    missFrame->Rect().anchoredPosition = {0, -80};
    missFrame->SetSize({600, 500});
    engine::Node* retryFrame = canvas->CreateChild("RetryAD");
    retryFrame->Rect().anchoredPosition = {0, -40};
    retryFrame->SetSize({560, 440});
    // A miss, then the retry screen after it: the same slot in its two uses.
    Ads().ShowRectangle(0, RectanglePosition::BeforeResult, missFrame);
    // No hide comes between the two shows, so showing the second use must itself take down the
    // first. Otherwise two views would be up.
    Ads().ShowRectangle(0, RectanglePosition::AfterResult, retryFrame);
    ASSERT_EQ(VisibleRectangles(), 1u) << "the miss screen's would cover the retry button";
    EXPECT_EQ(sdk::RectangleAdSdk::Find(eng.get())->VisibleViews()[0], first->View(RectanglePosition::AfterResult));
    // Gives the view that was just taken down time to load its next ad before it is asked for
    // again.
    Seconds(1);
    Ads().ShowRectangle(0, RectanglePosition::BeforeResult, missFrame);
    ASSERT_EQ(VisibleRectangles(), 1u) << "the hidden one loaded again for the next result";
    EXPECT_EQ(sdk::RectangleAdSdk::Find(eng.get())->VisibleViews()[0], first->View(RectanglePosition::BeforeResult));
}

TEST_F(RectangleSlotsTest, EveryHideLoadsAFreshAdIntoTheSameView) {
    RemoteStatus().AdmobRatio2 = 100;
    RemoteStatus().TrapAdmobRatio2 = 100;
    Start();
    Seconds(1);
    // The pointer is kept to prove later that hiding reloads this same view instead of replacing
    // it.
    sdk::RectangleAdView* view = second->Slot().View();
    ASSERT_NE(view, nullptr);
    Ads().ShowRectangle(1, RectanglePosition::AfterResult, nullptr);
    EXPECT_TRUE(view->IsVisible());
    Ads().ShowTrapRectangle(1);
    EXPECT_EQ(VisibleRectangles(), 2u);
    Ads().HideRectangle();
    Ads().HideTrapRectangle();
    EXPECT_EQ(VisibleRectangles(), 0u);
    // One load at set-up and one started by the hide make 2. The trap view counts its loads in the
    // same way.
    EXPECT_EQ(view->Loads(), 2);
    EXPECT_EQ(trap2->Slot().View()->Loads(), 2);
    EXPECT_EQ(second->Slot().View(), view) << "the same view";
    // A loaded view normally waits hidden, so the arrival of the reload could take this one down
    // again. It must not when a screen has asked for the view in the meantime.
    Ads().ShowRectangle(1, RectanglePosition::AfterResult, nullptr); // again before the fresh ad has come
    Seconds(1);
    EXPECT_TRUE(view->IsVisible()) << "the reload's arrival leaves a shown view up";
    EXPECT_TRUE(engine::Log::Contains("### HideRectangle 2nd = RectangleManager == Reload Rectangle"));
}

TEST_F(RectangleSlotsTest, AFailedLoadSetsTheSlotUpAgainAfterItsDelay) {
    struct Case {
        const char* name;
        std::function<bool()> loaded;
        float retry; // 0: the failure only logs
        const char* failLog;
        std::size_t failures = 1; // views that report it
    };
    // Only the ordinary weights are set. The trap slots in the table come up along with their
    // ordinary twins.
    RemoteStatus().AdmobRatio1 = 1;
    RemoteStatus().AdmobRatio2 = 1;
    RemoteStatus().AdmobRatio3 = 1;
    // With a fill of 0 the loads made at set-up fail. It has to be set before Start(), which
    // begins those loads.
    settings.rectangle.fill = 0;
    Start();
    // The delays differ by slot: 30 s for the first and third ordinary ones and 10 s for both
    // second ones, while the third trap slot has no retry. The first slot logs three failures
    // because each of its three views reports its own.
    const Case cases[] = {
        {"ordinary 1st", [&] { return first->isLoaded; }, 30,
         "### Admob HandleFailedToReceiveAd event received with message : No fill (code 204)", 3},
        {"ordinary 2nd", [&] { return second->IsLoaded(); }, 10,
         "### Admob HandleFailedToReceiveAd event received with message 2nd : No fill (code 204)"},
        {"trap 2nd", [&] { return trap2->IsLoaded(); }, 10,
         "### Admob Trap HandleFailedToReceiveAd event received with message 2nd : No fill (code 204)"},
        {"ordinary 3rd", [&] { return third->IsLoaded(); }, 30,
         "### Admob HandleFailedToReceiveAd event received with message 3rd : No fill (code 204)"},
        {"trap 3rd", [&] { return trap3->IsLoaded(); }, 0,
         "### Admob Trap HandleFailedToReceiveAd event received with message 3rd : No fill (code 204)"},
    };
    Seconds(1);
    for (const Case& c : cases)
        EXPECT_EQ(LogCount(c.failLog), c.failures) << c.name;
    // The change goes to the running overlay's settings, before any retry is due, so a slot that
    // tries again now gets its ad.
    overlay->Settings().rectangle.SetFill(1);
    // The failures came within the first second. By 11.5 s the 10 s retries have run and loaded,
    // while the 30 s ones are still waiting.
    Seconds(10.5);
    for (const Case& c : cases)
        EXPECT_EQ(c.loaded(), c.retry == 10) << c.name << " after 10 s";
    // At 31.5 s the 30 s retries have loaded too, and only the slot with no retry is still empty.
    Seconds(20);
    for (const Case& c : cases)
        EXPECT_EQ(c.loaded(), c.retry > 0) << c.name << " after 30 s";
    // The three failed views share one rebuild. If each of them started its own, the count would
    // be 3 + 9 = 12 instead of 6.
    EXPECT_EQ(LogCount("### Admob Request Rectangle"), 6u) << "three views at start, three at the one rebuild";
}

TEST_F(RectangleSlotsTest, TheSecondSdkCallsBackByNameAndRetriesWhatItCan) {
    struct Case {
        const char* failure;
        const char* log;
        bool retries;
    };
    const Case cases[] = {
        {"failed", "ADG : ADGFailedToReceiveAd msg = ", true},
        {"connection", "ADG : ADGNeedConnection msg = ", true},
        {"limit", "ADG : ADGExceedErrorLimit msg = ", false},
    };
    for (const Case& c : cases) {
        // The log outlives a world, so it is cleared to make the counts below belong to this case
        // alone. The settings are reset for the same reason.
        engine::Log::Clear();
        settings = {};
        settings.adg.fill = 0;
        ASSERT_EQ(settings.Set("adg.failure", c.failure), "");
        RemoteStatus().AdgRatio = 10;
        Start();
        Seconds(1);
        // Fetched anew for each case, since Start() has just built another world with its own
        // bridge.
        sdk::AdgBridge* bridge = adg->Slot().Bridge();
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(LogCount(c.log), 1u) << c.failure;
        EXPECT_EQ(bridge->Loads(), 1);
        Seconds(10);
        // A retried failure loads a second time within these 10 s, and the retry's own failure
        // comes too late for a third. The limit case stays at its single load.
        EXPECT_EQ(bridge->Loads(), c.retries ? 2 : 1) << c.failure;
        EXPECT_EQ(LogCount("ADG : Show ADG Rectangle Load"), c.retries ? 1u : 0u) << c.failure;
    }
}

TEST_F(RectangleSlotsTest, TheSecondSdkShowsItsOrdinaryAndTrapViewsWhereAsked) {
    // The ordinary weight alone sets up both the ordinary and the trap bridge.
    RemoteStatus().AdgRatio = 10;
    Start();
    Seconds(1);
    sdk::AdgBridge* ordinary = adg->Slot().Bridge();
    sdk::AdgBridge* trap = adgTrap->Slot().Bridge();
    ASSERT_TRUE(ordinary && trap);
    EXPECT_NE(ordinary, trap) << "two independent bridges";
    EXPECT_TRUE(adg->Slot().InitFlag()) << "the first ad hides the view and marks it initialised";
    // The first ad was hidden on arrival, which leaves the view paused. This differs from the hide
    // by a screen further down, which resumes it.
    EXPECT_TRUE(ordinary->IsPaused());
    EXPECT_FALSE(ordinary->IsVisible());
    EXPECT_EQ(trap->Config().vertical, "CENTER");

    Ads().ShowRectangle(4, RectanglePosition::BeforeResult, nullptr);
    EXPECT_TRUE(ordinary->IsVisible());
    EXPECT_EQ(ordinary->Initializations(), 1) << "initialised once, at set-up";
    Ads().ShowTrapRectangle(3);
    EXPECT_EQ(trap->Vertical(), "CENTER");
    EXPECT_TRUE(trap->IsVisible());
    // Called on the manager directly, because the argument picks the place: 0 moves the view to
    // the bottom, while the show through Ads() just before kept it in the centre.
    adgTrap->ShowADGRectangle(0);
    EXPECT_EQ(trap->Vertical(), "BOTTOM");

    Ads().HideRectangle();
    EXPECT_FALSE(ordinary->IsVisible());
    EXPECT_FALSE(ordinary->IsPaused()) << "every hide resumes and reloads";
    // The load at set-up plus the one that the hide starts.
    EXPECT_EQ(ordinary->Loads(), 2);
}

} // namespace
