/*
 * Runs engines on a virtual clock and checks the order in which one frame does its work: input,
 * services, updates, routines, scheduled calls, tweens, end of frame, render. The fixture's probes
 * and stage callbacks append words to a shared list as the test steps frames, and the list is then
 * compared with the expected order. Further tests check time counting and the next due time, and
 * build engines directly to see that worlds with pending work can be torn down in either order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/test_frame_fixture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using engine::Engine;
using engine::Log;
using engine::Node;
using engine::Routine;
using engine::Tweens;
using engine::WeakRef;

namespace {

class FrameOrder : public FrameTest {
public:
    std::vector<std::string> order;
    // The callback copies the text but keeps a pointer to the fixture, so it must not run after
    // the fixture's list is gone.
    std::function<void()> Say(const std::string& what) {
        return [this, what] { order.emplace_back(what); };
    }
};

// The text is taken by value because a coroutine outlives the call that made it; a reference to a
// temporary string would dangle at the first resume. The loop has no end, so whoever starts it has
// to stop it.
Routine EveryFrame(FrameOrder& t, std::string what, bool atEndOfFrame) {
    for (;;) {
        if (atEndOfFrame) {
            co_await engine::EndOfFrame();
        } else {
            co_await engine::NextFrame();
        }
        t.order.emplace_back(what);
    }
}

TEST_F(FrameOrder, OneFrameRunsItsStagesInOrder) {
    Probe* probe = AddProbe(Scene(), "probe");
    Node* doomed = Scene().CreateChild("doomed");
    const WeakRef<Node> doomedRef = doomed->Ref();
    engine.SetInputStage(Say("input"));
    engine.SetServicesStage(Say("services"));
    // The weak reference is tested when rendering runs, not when the stage is set, so the word
    // shows whether destruction came before the render stage.
    engine.SetRenderStage([&] { order.emplace_back(doomedRef ? "render, node still there" : "render, node gone"); });
    probe->onUpdate = [&](Probe& p) {
        order.emplace_back("update");
        // "update" is recorded in both frames, but the one-off work belongs to frame 2, the one
        // being measured.
        if (engine.GetClock().FrameCount() != 2) return;
        doomed->Destroy();
        p.Invoke("Show", 0, Say("scheduled"));
        // With zero duration the setter runs once, which gives a single "tween" entry.
        engine::To(
            engine.GetTweens(), [] { return 0.0f; }, [&](float) { order.emplace_back("tween"); }, 1, 0);
    };
    probe->StartRoutine("Step", EveryFrame(*this, "routine", false));
    probe->StartRoutine("Late", EveryFrame(*this, "end of frame", true));
    // A first frame gets the probe started and the routines to their waits. Its entries are
    // cleared so that the list holds frame 2 alone.
    Frames(1);
    order.clear();

    Frames(1);

    EXPECT_EQ(order, (std::vector<std::string>{"input", "services", "update", "routine", "scheduled", "tween",
                                               "end of frame", "render, node gone"}));
    // The endless routines hold a reference to this fixture, whose list is destroyed before the
    // base class's engine, so they are stopped while both still exist.
    probe->StopAllRoutines();
}

TEST_F(FrameOrder, AScheduledCallSeesUpdateAndItsTweensRunTheSameFrame) {
    // A screen switch scheduled from Update: the call reads what Update did, and the cross-fade it starts
    // (zero-length steps) lands in the same frame's tween stage.
    Probe* probe = AddProbe(Scene(), "splash");
    bool loadDone = false;
    std::string shownInFrame;
    probe->onUpdate = [&](Probe& p) {
        // Frame 3 is the last one run, so a call or tween put off to the next frame would leave
        // the results empty.
        if (engine.GetClock().FrameCount() != 3) return;
        loadDone = true;
        p.Invoke("ChangeTopLayer", 0, [&] {
            order.emplace_back(loadDone ? "switch after load" : "switch before load");
            p.Tweens().Sequence().AppendCallback(
                [&] { shownInFrame = std::to_string(engine.GetClock().FrameCount()); });
        });
    };
    Frames(3);
    EXPECT_EQ(order, std::vector<std::string>{"switch after load"});
    EXPECT_EQ(shownInFrame, "3");
}

TEST_F(FrameOrder, StartRunsOnceBeforeTheFirstUpdate) {
    Probe* probe = AddProbe(Scene(), "probe");
    // The probe raises its counter before calling onUpdate, so a count of 0 here proves that no
    // update came first.
    probe->onStart = [&](Probe& p) { order.emplace_back("start with " + std::to_string(p.updates) + " updates"); };
    probe->onUpdate = [&](Probe&) { order.emplace_back("update"); };
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"start with 0 updates", "update", "update"}));
}

TEST_F(FrameOrder, UpdatesTolerateTheTreeChangingDuringThePass) {
    // Creation order matters: "first" is updated ahead of the other two and changes them before
    // their turn comes.
    Probe* first = AddProbe(Scene(), "first");
    Probe* hidden = AddProbe(Scene(), "hidden");
    Probe* doomed = AddProbe(Scene(), "doomed");
    Probe* added = nullptr;
    first->onUpdate = [&](Probe&) {
        if (engine.GetClock().FrameCount() != 1) return;
        hidden->GetNode()->SetActive(false);
        doomed->GetNode()->Destroy();
        added = AddProbe(Scene(), "added");
    };
    Frames(1);
    EXPECT_EQ(hidden->updates, 0) << "deactivated earlier in the pass";
    EXPECT_EQ(Scene().Find("doomed"), nullptr) << "destroyed at the end of the frame";
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 0) << "appeared during the pass: waits for the next one";
    Frames(1);
    EXPECT_EQ(added->updates, 1);
    EXPECT_EQ(first->updates, 2);
}

TEST_F(FrameOrder, RunForAndRunUntilCountGameTime) {
    engine.RunFor(1);
    EXPECT_EQ(Frame(), 60u);
    EXPECT_NEAR(Now(), 1.0, 1e-9);

    // From frame 60 the condition needs 30 more frames, 0.5 s, well inside the 5 s limit. The
    // later call that can't succeed uses up its 0.5 s limit, again 30 frames, and ends at 120.
    EXPECT_TRUE(engine.RunUntil([&] { return Frame() >= 90; }, 5));
    EXPECT_EQ(Frame(), 90u);
    EXPECT_TRUE(engine.RunUntil([] { return true; }, 5));
    EXPECT_EQ(Frame(), 90u) << "no frame when it already holds";
    EXPECT_FALSE(engine.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(Frame(), 120u);

    // A single frame may be given its own length: 120 frames make 2 s, and this one adds 0.25 s.
    engine.RunFrame(0.25);
    EXPECT_FLOAT_EQ(engine.GetClock().DeltaTime(), 0.25f);
    EXPECT_NEAR(Now(), 2.25, 1e-9);
}

Routine WaitThenEnd(double seconds) { co_await engine::WaitForSeconds(static_cast<float>(seconds)); }

// The flag is held by reference so that the test can flip it later; the variable must live until
// the routine ends.
Routine WaitForFlag(const bool& flag) {
    co_await engine::WaitUntil([&flag] { return flag; });
}

// What a window may sleep through: nothing of the engine's own falls due before the time it gives.
TEST_F(FrameOrder, SecondsUntilDueIsTheEarliestCallRoutineOrTween) {
    Probe* probe = AddProbe(Scene(), "probe");
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "nothing waits";

    probe->Invoke("Later", 2, [] {});
    EXPECT_NEAR(engine.SecondsUntilDue(), 2, 1e-6);
    probe->StartRoutine("Pause", WaitThenEnd(0.5));
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.5, 1e-6);
    Frames(6); // 0.1 s on
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.4, 1e-6);
    // 27 more frames bring the clock to 0.55 s. The routine ended at 0.5 s, and the call due at 2
    // s is 1.45 s away.
    engine.RunFor(0.45);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.45, 1e-6) << "the routine has ended; the call is next";

    bool flag = false;
    probe->StartRoutine("Condition", WaitForFlag(flag));
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a condition is looked at every frame";
    flag = true;
    // The condition is noticed in this frame, which also takes 1/60 s off the wait for the call.
    Frames(1);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.45 - 1.0 / 60, 1e-6);

    float value = 0;
    engine::To(
        engine.GetTweens(), [&] { return value; }, [&](float v) { value = v; }, 1, 0.5f);
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a tween plays every frame";
    engine.RunFor(0.6);
    engine.RunFor(1);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "the call fired, the tween ended";
}

TEST_F(FrameOrder, RunFrameInsideAFrameIsRefused) {
    // Remembers where the log stood, so that a message from an earlier test can't satisfy the
    // check.
    const std::size_t from = Log::Count();
    engine.SetRenderStage([&] { engine.RunFrame(); });
    Frames(1);
    EXPECT_EQ(Frame(), 1u);
    EXPECT_TRUE(Log::Contains("RunFrame called from inside a frame", from));
}

TEST(EngineWorld, ANodeReachesItsOwnWorldThroughTheTree) {
    Engine outer;
    Engine inner;
    Node* top = outer.Scene().CreateChild("Canvas")->CreateChild("TopLayer");
    EXPECT_EQ(outer.Scene().Name(), "");
    EXPECT_EQ(top->Path(), "Canvas/TopLayer");
    EXPECT_EQ(top->GetWorld(), &outer);
    EXPECT_EQ(inner.Scene().CreateChild("Canvas")->GetWorld(), &inner);
    // This node has no world root above it, so the walk up from its child ends with null.
    Node detached("Template");
    EXPECT_EQ(detached.CreateChild("Child")->GetWorld(), nullptr);
}

// Two worlds with tweens, routines and scheduled calls pending in both, destroyed in either order: each
// tears down only what is its own (the sanitizer run checks that nothing reaches a freed world).
TEST(EngineWorld, TwoWorldsWithWorkPendingGoInAnyOrder) {
    // The pending work is due after 5 s, while a world here runs for 2 s at most. Any tick
    // therefore means that teardown fired something early.
    struct Busy : engine::Component {
        int* ticks = nullptr;
        void Start() override {
            Invoke("Later", 5, [this] { ++*ticks; });
            Tweens().Sequence().AppendInterval(5).AppendCallback([this] { ++*ticks; }).SetTarget(*GetNode());
            ScaleTo(GetNode(), 2, 5);
            // The pointer is passed as a parameter because the coroutine keeps its own copy of it.
            // A capture would live in the temporary lambda, which is gone before the routine
            // resumes.
            StartRoutine("Wait", [](int* t) -> Routine {
                co_await engine::WaitForSeconds(5);
                ++*t;
            }(ticks));
        }
        void OnDestroy() override {
            CancelInvoke();
            Tweens().KillTweensOf(*GetNode());
        }
    };
    for (bool creationOrder : {true, false}) {
        SCOPED_TRACE(creationOrder ? "in creation order" : "in reverse");
        int ticks = 0;
        auto first = std::make_unique<Engine>();
        auto second = std::make_unique<Engine>();
        for (Engine* world : {first.get(), second.get()}) {
            // The counter is set after the component is added but before the first frame calls
            // Start, which hands the pointer on.
            world->Scene().CreateChild("Busy")->AddComponent<Busy>()->ticks = &ticks;
            world->RunFor(1);
            // The two are the sequence, counted as one, and the scale tween.
            EXPECT_EQ(world->GetTweens().ActiveCount(), 2u);
        }
        if (creationOrder) {
            first.reset();
            // The surviving world runs on after the other has gone, which would expose state
            // shared between them.
            second->RunFor(1);
            second.reset();
        } else {
            second.reset();
            first->RunFor(1);
            first.reset();
        }
        EXPECT_EQ(ticks, 0) << "nothing pending fired while its world went";
    }
}

TEST(EngineShutdown, ComponentsMayCancelAndScheduleWhileTheSceneGoes) {
    struct Cleaner : engine::Component {
        // Runs while the engine is being destroyed at the end of the test: it cancels, then
        // schedules a new call that can no longer come due.
        void OnDestroy() override {
            CancelInvoke();
            Invoke("Late", 1, [] {});
            Tweens().KillTweensOf(*GetNode());
        }
    };
    Engine engine;
    Node* node = engine.Scene().CreateChild("cleaner");
    node->AddComponent<Cleaner>();
    engine::ScaleTo(node, 2, 1);
    // One frame gets the world running, with the 1 s tween still unfinished when the engine goes.
    engine.RunFrame();
    // Destroying the engine must not crash or leak (run under the sanitizers).
}

} // namespace
