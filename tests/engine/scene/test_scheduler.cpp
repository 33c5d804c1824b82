/*
 * Checks when and in what order delayed calls fire, and what cancels them, by stepping an engine
 * through frames. The fixture supplies a component that schedules the calls; their callbacks leave
 * a frame number or a label behind, and the test reads those after running the frames. One
 * parameterised test covers the timing of a single call, and others cover names, owners, due order
 * and calls that act on the scheduler while it is firing. The last test builds a node with no
 * engine around it and reads the log instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "engine/test_frame_fixture.h"

using engine::Log;

namespace {

class SchedulerTest : public FrameTest {
public:
    // The initialiser runs once the FrameTest base is built, so Scene() can already be used here.
    Probe* probe = AddProbe(Scene(), "probe");
    std::vector<std::string> fired;

    // Frame number in which `name` fired, or 0.
    std::uint64_t firedAt = 0;
    void InvokeRecording(float delay) {
        probe->Invoke("Show", delay, [this] { firedAt = Frame(); });
    }
};

struct DelayCase {
    const char* label;
    // A call from Update is timed from frame k: with k = 10 and 1.2 s it is due 72 frames later,
    // in frame 82.
    int scheduledInFrame; // 0: before the first frame; k: from Update of frame k
    float delay;
    std::uint64_t expectedFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelayCase; failures then show the label, not raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.label; }

class InvokeTiming : public SchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeTiming, FiresOnTheFirstFrameAtOrAfterTheDelay) {
    const DelayCase& c = GetParam();
    if (c.scheduledInFrame == 0) {
        InvokeRecording(c.delay);
    } else {
        // The frame check makes the call happen once; without it later frames would schedule more
        // calls and overwrite firedAt.
        probe->onUpdate = [&](Probe&) {
            if (Frame() == static_cast<std::uint64_t>(c.scheduledInFrame)) InvokeRecording(c.delay);
        };
    }
    // Stops one frame early to catch a call that fires too soon, then runs the one frame in which
    // it must fire. For 0.02 s, which is 1.2 frames, that is one idle frame and then frame 2.
    Frames(static_cast<int>(c.expectedFrame) - 1);
    EXPECT_EQ(firedAt, 0u) << "fired before its time, in frame " << firedAt;
    Frames(1);
    EXPECT_EQ(firedAt, c.expectedFrame);
}

// 1/60 s frames: frame k starts at k/60 s.
INSTANTIATE_TEST_SUITE_P(
    Delays, InvokeTiming,
    ::testing::Values(DelayCase{"ShowClearLayer_1_2s", 0, 1.2f, 72}, DelayCase{"SetIsPlaying_0_5s", 0, 0.5f, 30},
                      DelayCase{"ExactlyOneFrame", 0, 1.0f / 60, 1}, DelayCase{"JustOverOneFrame", 0, 0.02f, 2},
                      DelayCase{"ZeroBeforeFirstFrame", 0, 0.0f, 1}, DelayCase{"FromUpdate_1_2s", 10, 1.2f, 82},
                      DelayCase{"FromUpdate_LessThanAFrame", 10, 0.001f, 11},
                      DelayCase{"FromUpdate_Zero_SameFrame", 10, 0.0f, 10},
                      DelayCase{"Negative_IsZero", 10, -3.0f, 10}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SchedulerTest, CancelByNameLeavesOtherNames) {
    probe->Invoke("ShowClearLayer", 0.5f, [&] { fired.emplace_back("ShowClearLayer"); });
    // Two calls may wait under one name, and cancelling the name must drop both. The run below
    // passes both due times, so a survivor would show up.
    probe->Invoke("ShowClearLayer", 0.7f, [&] { fired.emplace_back("ShowClearLayer"); });
    probe->Invoke("SetIsPlaying", 0.5f, [&] { fired.emplace_back("SetIsPlaying"); });
    EXPECT_TRUE(probe->IsInvoking("ShowClearLayer"));

    probe->CancelInvoke("ShowClearLayer");

    EXPECT_FALSE(probe->IsInvoking("ShowClearLayer"));
    EXPECT_TRUE(probe->IsInvoking("SetIsPlaying"));
    engine.RunFor(1);
    EXPECT_EQ(fired, std::vector<std::string>{"SetIsPlaying"});
    EXPECT_FALSE(probe->IsInvoking("SetIsPlaying"));
}

TEST_F(SchedulerTest, CancelAllOfOneComponentOnly) {
    Probe* other = AddProbe(Scene(), "other");
    probe->Invoke("A", 0.1f, [&] { fired.emplace_back("A"); });
    probe->Invoke("B", 0.1f, [&] { fired.emplace_back("B"); });
    // Shares the name "A" with the probe's call, so matching calls by name alone would cancel it
    // too.
    other->Invoke("A", 0.1f, [&] { fired.emplace_back("other A"); });

    probe->CancelInvoke();

    engine.RunFor(0.2);
    EXPECT_EQ(fired, std::vector<std::string>{"other A"});
}

TEST_F(SchedulerTest, DueCallsFireInDueOrderThenInOrderMade) {
    // Made first but due last, so the order of making must not decide here. "first" and "second"
    // tie at 0.2 s and do fall back on that order.
    probe->Invoke("late", 0.5f, [&] { fired.emplace_back("late"); });
    probe->Invoke("first", 0.2f, [&] { fired.emplace_back("first"); });
    probe->Invoke("second", 0.2f, [&] { fired.emplace_back("second"); });
    engine.RunFrame(1.0); // one long frame: all three are due together
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(SchedulerTest, ACallMadeByACallWaitsForTheNextFrame) {
    probe->Invoke("outer", 0, [&] {
        fired.emplace_back("outer@" + std::to_string(Frame()));
        // Due at once, yet it waits for frame 2, unlike a zero delay asked for in Update, which
        // fires in the same frame.
        probe->Invoke("inner", 0, [&] { fired.emplace_back("inner@" + std::to_string(Frame())); });
    });
    Frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(SchedulerTest, ACallMayCancelAnotherDueInTheSameFrame) {
    probe->Invoke("first", 0.1f, [&] {
        fired.emplace_back("first");
        // "second" is already due when this runs, so cancellations have to take effect while the
        // due calls are being worked through.
        probe->CancelInvoke("second");
    });
    probe->Invoke("second", 0.1f, [&] { fired.emplace_back("second"); });
    engine.RunFrame(0.5);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(SchedulerTest, KeepsFiringOnInactiveNodesAndDisabledComponents) {
    Probe* disabled = AddProbe(Scene(), "disabled");
    probe->Invoke("A", 0.1f, [&] { fired.emplace_back("inactive node"); });
    disabled->Invoke("B", 0.1f, [&] { fired.emplace_back("disabled component"); });
    // Switching off differs from removal: the calls stay pending and still fire.
    probe->GetNode()->SetActive(false);
    disabled->SetEnabled(false);
    engine.RunFor(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"inactive node", "disabled component"}));
}

TEST_F(SchedulerTest, DroppedWhenTheNodeIsDestroyedOrTheComponentRemoved) {
    Probe* removed = AddProbe(Scene(), "removed");
    probe->Invoke("A", 0.5f, [&] { fired.emplace_back("destroyed node"); });
    removed->Invoke("B", 0.5f, [&] { fired.emplace_back("removed component"); });
    probe->GetNode()->Destroy();
    removed->GetNode()->RemoveComponent(removed);
    engine.RunFor(1);
    EXPECT_TRUE(fired.empty());
    // An empty list alone could also mean that the calls are kept and skipped; a count of zero
    // shows that they are gone.
    EXPECT_EQ(engine.GetScheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, GlobalCallsAreSeparateFromComponentCalls) {
    engine::Scheduler& scheduler = engine.GetScheduler();
    // Belongs to no component, so cancelling "Retry" on the probe must leave it pending although
    // the names match.
    scheduler.Invoke("Retry", 0.3f, [&] { fired.emplace_back("global Retry"); });
    probe->Invoke("Retry", 0.3f, [&] { fired.emplace_back("probe Retry"); });
    EXPECT_TRUE(scheduler.IsInvoking("Retry"));

    probe->CancelInvoke("Retry");

    EXPECT_TRUE(scheduler.IsInvoking("Retry"));
    engine.RunFor(0.5);
    EXPECT_EQ(fired, std::vector<std::string>{"global Retry"});
}

TEST(SchedulerWithoutEngine, InvokeWarnsAndDropsTheCall) {
    Log::SetEcho(false);
    // Limits the search below to lines logged from here on, so a warning from an earlier test
    // cannot satisfy it.
    const std::size_t from = Log::Count();
    engine::Node root("Canvas");
    auto* probe = root.AddComponent<Probe>();
    probe->Invoke("ShowClearLayer", 1, [] {});
    // EXPECT checks carry on after a failure, so the echo is switched back on for later tests
    // either way.
    EXPECT_FALSE(probe->IsInvoking("ShowClearLayer"));
    EXPECT_TRUE(Log::Contains("Invoke(\"ShowClearLayer\") on Canvas: no engine is running", from));
    Log::SetEcho(true);
}

} // namespace
