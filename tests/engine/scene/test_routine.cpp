/*
 * Runs coroutines on a test engine frame by frame and checks in which frame and stage they resume,
 * what stops them and when their frames are destroyed. Most start through StartRoutine on a probe
 * component, which ties them to its node; the last test starts one on the engine's own routine
 * list. The expected numbers rest on 60 frames per second, so half a second is 30 frames. Lambda
 * bodies capture nothing and take their state as parameters, because the lambda object dies with
 * the starting statement while the coroutine lives on. Whatever they refer to has to outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/test_frame_fixture.h"
#include "engine/tween/Tween.h"

using engine::EndOfFrame;
using engine::FrameStage;
using engine::Log;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitForSeconds;
using engine::WaitUntil;
using engine::WaitWhile;

namespace {

// Where a routine was when it resumed.
struct Mark {
    std::uint64_t frame;
    FrameStage stage;
    bool operator==(const Mark&) const = default;
};

// Lets a failed comparison print readable marks. The stage is an enum class without stream output
// here, so it is shown as its number.
std::ostream& operator<<(std::ostream& os, const Mark& m) {
    return os << "frame " << m.frame << " stage " << static_cast<int>(m.stage);
}

// Sets a flag when the routine's frame is destroyed (its locals go).
struct Sentinel {
    // Not owned. The bool must still exist when the coroutine frame is destroyed, because the
    // destructor writes through this pointer.
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

class RoutineTest : public FrameTest {
public:
    // Runs for each test after the FrameTest base has been constructed, which is why Scene() can
    // already be used here.
    Probe* probe = AddProbe(Scene(), "probe");
    std::vector<Mark> marks;

    void Note() { marks.push_back({Frame(), engine.GetClock().Stage()}); }
};

// --- waits ---

struct WaitCase {
    const char* label;
    std::function<Routine(RoutineTest&)> body; // notes once after its wait
    int startInFrame;                          // 0: before the first frame; k: from Update of frame k
    Mark expected;
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.label; }

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeWhenTheirTimeHasCome) {
    const WaitCase& c = GetParam();
    auto start = [&] { probe->StartRoutine("Wait", c.body(*this)); };
    if (c.startInFrame == 0) {
        start();
    } else {
        // The test for equality starts the routine once, though this runs on every update. With >=
        // it would start one in each later frame and leave more than one mark.
        probe->onUpdate = [&](Probe&) {
            if (Frame() == static_cast<std::uint64_t>(c.startInFrame)) start();
        };
    }
    // Two seconds are 120 frames, well past the latest expected resume in frame 40, so a routine
    // that resumed a second time would be caught by the size check.
    engine.RunFor(2);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], c.expected);
}

Routine WaitSeconds(RoutineTest& t, float s) {
    // The wait is at least one frame long: zero seconds resumes in the next frame and does not
    // continue at once.
    co_await WaitForSeconds(s);
    t.Note();
}

Routine WaitNextFrame(RoutineTest& t) {
    co_await NextFrame();
    t.Note();
}

Routine WaitEndOfFrame(RoutineTest& t) {
    co_await EndOfFrame();
    t.Note();
}

Routine WaitForFrame(RoutineTest& t, std::uint64_t frame) {
    // The condition is tested before suspending. Started in frame 10 with frame 5 as its goal, the
    // routine does not wait at all and notes the Update stage it was started from.
    co_await WaitUntil([&t, frame] { return t.engine.GetClock().FrameCount() >= frame; });
    t.Note();
}

Routine WaitWhileBeforeFrame(RoutineTest& t, std::uint64_t frame) {
    // The opposite condition to WaitForFrame, so for the same goal both are expected to resume in
    // the same frame and stage.
    co_await WaitWhile([&t, frame] { return t.engine.GetClock().FrameCount() < frame; });
    t.Note();
}

// A wait counts from the frame in which it began: half a second begun before the first frame ends
// in frame 30, begun in frame 10 it ends in frame 40. Waits resume in the Routines stage, except
// EndOfFrame, which can still resume in the frame it was started in, and a condition that already
// holds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(
        WaitCase{"Seconds_0_5", [](RoutineTest& t) { return WaitSeconds(t, 0.5f); }, 0, {30, FrameStage::Routines}},
        WaitCase{
            "Seconds_FromUpdate", [](RoutineTest& t) { return WaitSeconds(t, 0.5f); }, 10, {40, FrameStage::Routines}},
        WaitCase{"Seconds_Zero_IsNextFrame",
                 [](RoutineTest& t) { return WaitSeconds(t, 0); },
                 10,
                 {11, FrameStage::Routines}},
        WaitCase{"NextFrame", [](RoutineTest& t) { return WaitNextFrame(t); }, 10, {11, FrameStage::Routines}},
        WaitCase{
            "EndOfFrame_SameFrame", [](RoutineTest& t) { return WaitEndOfFrame(t); }, 10, {10, FrameStage::EndOfFrame}},
        WaitCase{"EndOfFrame_BeforeFirstFrame",
                 [](RoutineTest& t) { return WaitEndOfFrame(t); },
                 0,
                 {1, FrameStage::EndOfFrame}},
        WaitCase{"Until", [](RoutineTest& t) { return WaitForFrame(t, 20); }, 10, {20, FrameStage::Routines}},
        WaitCase{"Until_AlreadyTrue_NoWait",
                 [](RoutineTest& t) { return WaitForFrame(t, 5); },
                 10,
                 {10, FrameStage::Update}},
        WaitCase{"While", [](RoutineTest& t) { return WaitWhileBeforeFrame(t, 20); }, 10, {20, FrameStage::Routines}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RoutineTest, EndOfFrameRunsAfterTweensAndBeforeDestruction) {
    std::vector<std::string> order;
    engine::Node* doomed = Scene().CreateChild("doomed");
    engine::To(
        engine.GetTweens(), [] { return 0.0f; }, [&](float) { order.emplace_back("tween"); }, 1, 1);
    // A weak reference shows whether the node still exists without keeping it alive; the doomed
    // pointer could not be tested after the destruction.
    const engine::WeakRef<engine::Node> ref = doomed->Ref();
    probe->StartRoutine("Eof", [](std::vector<std::string>& order, engine::WeakRef<engine::Node> ref) -> Routine {
        // Runs inside StartRoutine, before the first frame. The node is only marked here and is
        // removed after the end-of-frame pass, so the reference still holds when the routine
        // resumes.
        ref->Destroy();
        co_await EndOfFrame();
        order.emplace_back(ref ? "end of frame, node still there" : "end of frame, node gone");
    }(order, ref));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "end of frame, node still there"}));
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, WaitingForTheEndOfFrameInThatPassWaitsForTheNextFrame) {
    probe->StartRoutine("Twice", [](RoutineTest& t) -> Routine {
        co_await EndOfFrame();
        t.Note();
        co_await EndOfFrame();
        t.Note();
    }(*this));
    // If the second wait were served in the same pass, both marks would say frame 1. The third
    // frame shows that no further mark follows.
    Frames(3);
    EXPECT_EQ(marks, (std::vector<Mark>{{1, FrameStage::EndOfFrame}, {2, FrameStage::EndOfFrame}}));
}

// --- stopping ---

Routine Countdown(int& steps, bool& destroyed) {
    // The loop below has no exit, so this destructor runs only when the coroutine is destroyed
    // from outside. That makes the flag proof of a real stop and not of a normal end.
    Sentinel sentinel{&destroyed}; // NOLINT(clang-analyzer-deadcode.DeadStores): its destructor is the point
    for (;;) {
        // Each wait begins when the previous one ends, so the steps fall on frames 30, 60, 90 and
        // so on.
        co_await WaitForSeconds(0.5f);
        ++steps;
    }
}

struct StopCase {
    const char* label;
    std::function<void(Probe&, engine::Engine&)> stop;
    // False for actions that must leave the routine running.
    bool stops;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.label; }

class Stopping : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stopping, AtHalfTime) {
    int steps = 0;
    bool destroyed = false;
    probe->StartRoutine("Countdown", Countdown(steps, destroyed));
    // 1.25 seconds are 75 frames: steps came in frames 30 and 60, and the next is due in frame 90.
    engine.RunFor(1.25); // two steps done, the third half way
    ASSERT_EQ(steps, 2);

    GetParam().stop(*probe, engine);
    // Brings the total to 3.25 seconds or 195 frames. A routine that was not stopped has then made
    // steps in frames 30 to 180, six in all.
    engine.RunFor(2);

    if (GetParam().stops) {
        EXPECT_EQ(steps, 2) << "resumed after it should have stopped";
        EXPECT_TRUE(destroyed) << "the routine's frame was not destroyed";
        EXPECT_EQ(engine.GetRoutines().Count(), 0u);
    } else {
        EXPECT_EQ(steps, 6);
        EXPECT_FALSE(destroyed);
        probe->StopAllRoutines(); // before `destroyed` goes out of scope
    }
}

// Activity of the node decides, whether it is lost directly or through a parent. Disabling only
// the component leaves its routines running, and so does stopping a name that no routine has.
INSTANTIATE_TEST_SUITE_P(
    Ways, Stopping,
    ::testing::Values(
        StopCase{"NodeDeactivated", [](Probe& p, engine::Engine&) { p.GetNode()->SetActive(false); }, true},
        StopCase{"NodeDeactivatedAndShownAgainLater",
                 [](Probe& p, engine::Engine& e) {
                     p.GetNode()->SetActive(false);
                     // The frame between hiding and showing makes this differ from the first case:
                     // showing the node again must not bring the old routine back.
                     e.RunFrame();
                     p.GetNode()->SetActive(true);
                 },
                 true},
        StopCase{"ParentDeactivated", [](Probe& p, engine::Engine&) { p.GetNode()->Parent()->SetActive(false); }, true},
        StopCase{"NodeDestroyed", [](Probe& p, engine::Engine&) { p.GetNode()->Destroy(); }, true},
        StopCase{"StopRoutineByName", [](Probe& p, engine::Engine&) { p.StopRoutine("Countdown"); }, true},
        StopCase{"StopAllRoutines", [](Probe& p, engine::Engine&) { p.StopAllRoutines(); }, true},
        StopCase{"OtherNameStopped", [](Probe& p, engine::Engine&) { p.StopRoutine("Other"); }, false},
        StopCase{"ComponentDisabled", [](Probe& p, engine::Engine&) { p.SetEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RoutineTest, RemovedComponentsRoutineIsDestroyed) {
    int steps = 0;
    bool destroyed = false;
    probe->StartRoutine("Countdown", Countdown(steps, destroyed));
    // Happens before any frame has run, so no step may be made, whereas one second would otherwise
    // give two. The probe must not be used after this.
    probe->GetNode()->RemoveComponent(probe);
    engine.RunFor(1);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, HandleStopsAndGoesStale) {
    int steps = 0;
    bool destroyed = false;
    RoutineHandle handle = probe->StartRoutine("Countdown", Countdown(steps, destroyed));
    EXPECT_TRUE(handle.IsRunning());
    // Stopping through the handle takes effect at once: the coroutine frame is already destroyed
    // when the next lines look, with no engine frame in between.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);

    RoutineHandle finished = probe->StartRoutine("Once", WaitNextFrame(*this));
    EXPECT_TRUE(finished.IsRunning());
    // The routine ends by itself in this frame, and its handle then reports the same as that of a
    // stopped one.
    Frames(1);
    EXPECT_FALSE(finished.IsRunning());
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    std::vector<std::string> log;
    probe->StartRoutine("Self", [](Probe& p, std::vector<std::string>& log) -> Routine {
        log.emplace_back("before stop");
        // Called during the first run, while StartRoutine has not returned yet, so the routine
        // must already be findable by its name. A coroutine cannot be destroyed while it is
        // executing, so the code after this line still runs and the end comes at the wait.
        p.StopRoutine("Self");
        log.emplace_back("after stop");
        co_await NextFrame();
        log.emplace_back("resumed");
    }(*probe, log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before stop", "after stop"}));
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveNode) {
    const std::size_t from = Log::Count();
    probe->GetNode()->SetActive(false);
    bool ran = false;
    // Calling the lambda creates the coroutine before StartRoutine can refuse it. The flag stays
    // false only because creation alone runs none of the body.
    RoutineHandle handle = probe->StartRoutine("setText", [](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Log::Contains("StartRoutine(\"setText\") on probe: the node is not active", from));
}

// --- running ---

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    std::vector<std::string> log;
    probe->StartRoutine("Steps", [](std::vector<std::string>& log) -> Routine {
        log.emplace_back("first");
        co_await NextFrame();
        log.emplace_back("second");
    }(log));
    // Checked before any frame has run, so the first part must have been executed inside
    // StartRoutine itself.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

Routine Child(std::vector<std::string>& log) {
    log.emplace_back("child starts");
    co_await WaitForSeconds(0.5f);
    log.emplace_back("child ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStep) {
    std::vector<std::string> log;
    probe->StartRoutine("Parent", [](RoutineTest& t, std::vector<std::string>& log) -> Routine {
        log.emplace_back("parent starts");
        // The child starts at once and not a frame later. Its half second ends in frame 30, and
        // the parent goes on in that same frame, so handing back control costs no extra frame.
        co_await Child(log);
        log.emplace_back("parent goes on in frame " + std::to_string(t.engine.GetClock().FrameCount()));
    }(*this, log));
    engine.RunFor(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent goes on in frame 30"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopped) {
    const std::size_t from = Log::Count();
    probe->StartRoutine("Download", []() -> Routine {
        // Waiting first moves the exception out of StartRoutine and into a frame of the engine,
        // which must log it and carry on instead of letting it reach the test.
        co_await NextFrame();
        throw std::runtime_error("bad document");
    }());
    Frames(2);
    EXPECT_TRUE(Log::Contains("routine \"Download\" of probe failed: bad document", from));
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, TwoRoutinesOfOneNameRunSideBySide) {
    int a = 0;
    int b = 0;
    bool da = false;
    bool db = false;
    probe->StartRoutine("Download", Countdown(a, da));
    probe->StartRoutine("Download", Countdown(b, db));
    // One second is 60 frames, so each routine makes its steps in frames 30 and 60. Both counters
    // reaching 2 shows that the second start did not replace the first.
    engine.RunFor(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    // One call has to stop every routine of that name on the component. It must also happen before
    // the flags and counters go out of scope.
    probe->StopRoutine("Download");
    EXPECT_TRUE(da && db);
}

TEST_F(RoutineTest, GlobalRoutinesIgnoreNodes) {
    int steps = 0;
    bool destroyed = false;
    // Started without a component or node, so no deactivation can end it. It has to be stopped by
    // name on the same list.
    engine.GetRoutines().Start("Poll", Countdown(steps, destroyed));
    engine.RunFor(1);
    EXPECT_EQ(steps, 2);
    engine.GetRoutines().Stop("Poll");
    EXPECT_TRUE(destroyed);
}

} // namespace
