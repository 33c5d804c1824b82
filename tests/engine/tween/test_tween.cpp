/*
 * Plays tweens and sequences on a virtual clock of 1/60 s frames and compares the results with
 * values worked out by hand. A test makes a tween through the engine's manager, advances frames,
 * and then reads the animated number, the node's properties or the log that callbacks write to.
 * Single tweens come first, then sequences built from them. Tables of cases cover looping, ways of
 * ending a tween, and misuse that must be refused with a warning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/test_frame_fixture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Sequence;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

class TweenTest : public FrameTest {
public:
    // The base class builds the engine before this initialiser runs, so the scene already exists.
    // The scene owns the node; tests that destroy it don't use the pointer afterwards.
    Node* node = Scene().CreateChild("node");
    float value = 0;
    std::vector<std::string> log;

    // Linear easing replaces the default so that expected values are plain proportions: going from
    // 0 to 10, half the time gives 5. The lambdas refer to the fixture's number, which lets a test
    // change it between creation and start.
    Tween Number(float to, float duration) {
        return engine::To(
                   engine.GetTweens(), [this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Say(const std::string& what) {
        return [this, what] { log.emplace_back(what); };
    }
    [[nodiscard]] float ScaleX() const { return node->Rect().localScale.x; }
};

// --- single tweens ---

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextTweenUpdate) {
    // Even with no duration nothing is written at creation. The next tween update writes the end
    // value, calls the completion callback and drops the tween, all in one frame.
    ScaleTo(node, 2, 0).OnComplete(Say("complete"));
    EXPECT_EQ(ScaleX(), 1) << "applied before any tween update";
    Frames(1);
    EXPECT_EQ(node->Rect().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ReachesItsEndAfterItsDurationOfClockTime) {
    bool completed = false;
    // The tween lasts 30 frames. Frame 1 gives 10/30, frame 15 gives 5, frame 29 is still short of
    // the end and frame 30 completes it.
    Number(10, 0.5f).OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_NEAR(value, 10.0f / 30, 1e-4) << "made before frame 1, it is 1/60 s in at frame 1";
    Frames(14);
    EXPECT_NEAR(value, 5, 1e-4);
    Frames(14);
    EXPECT_FALSE(completed);
    Frames(1); // frame 30: 0.5 s after it was made
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, MadeDuringAFrameStartsInThatFramesTweenUpdate) {
    auto* probe = node->AddComponent<Probe>();
    std::vector<float> seen;
    probe->onUpdate = [&](Probe&) {
        if (Frame() == 5) ScaleXTo(node, 3, 1.0f).SetEase(Ease::Linear);
        // Recorded in Update, before the tween stage, so an entry shows what the previous frame's
        // tweens left. Index 5 belongs to frame 6 and still reads 1, since the tween made in frame
        // 5 had no time behind it there.
        seen.emplace_back(ScaleX());
    };
    Frames(66);
    EXPECT_EQ(seen[5], 1) << "frame 6 sees the start value";
    EXPECT_NEAR(ScaleX(), 3, 1e-5) << "frame 65 is 1 s after frame 5";
    EXPECT_LT(seen[64], 3.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    ScaleXTo(node, 2, 1.0f);
    engine.RunFor(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, so the scale from 1 to 2 stands at
    // 1.75.
    EXPECT_NEAR(ScaleX(), 1.75f, 1e-4);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItStarts) {
    Number(10, 0.5f).SetDelay(1);
    engine.RunFor(0.5);
    value = 4; // changed during the delay: the tween starts from here
    // The clock is now at 1.25 s, 0.25 s past the delay and half way through the tween. From 4 to
    // 10 that gives 7; a start value read at creation would give 5.
    engine.RunFor(0.75);
    EXPECT_NEAR(value, 4 + 6 * 0.5f, 1e-4);
    engine.RunFor(0.25);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 3;
    // Relative adds to the value at the start: 3 + 2 = 5.
    Number(2, 0.5f).SetRelative();
    engine.RunFor(0.5);
    EXPECT_EQ(value, 5);

    // From swaps the ends: the number jumps to 0 and travels back to the 5 it held before. After
    // one frame of 30 it has covered 5/30.
    Number(0, 0.5f).From();
    Frames(1);
    EXPECT_NEAR(value, 5.0f / 30, 1e-4) << "From starts at the given value";
    engine.RunFor(0.5);
    EXPECT_EQ(value, 5);
}

// One looping set-up with the values it must show. Loops last 0.5 s and run between 0 and 10.
struct LoopCase {
    const char* label;
    int loops;
    LoopType type;
    float atEnd;
    // Read at 0.75 s, one full loop plus half of the next.
    float halfWayThroughSecondLoop;
};

// GoogleTest finds this by argument type and prints the label in failure messages instead of raw
// bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.label; }

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, EndValues) {
    const LoopCase& c = GetParam();
    bool completed = false;
    Number(10, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
    engine.RunFor(0.75);
    EXPECT_NEAR(value, c.halfWayThroughSecondLoop, 1e-4);
    // Runs exactly the time that is left: for three loops, 1.5 - 0.75 = 0.75 s.
    engine.RunFor(0.5 * c.loops - 0.75);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, c.atEnd);
}

// Half way through a loop is 5 in either direction, so the end value is what tells the loop types
// apart: Yoyo ends at 0 after an even number of loops and at 10 after an odd one. The labels
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, Loops,
                         ::testing::Values(LoopCase{"RestartTwice", 2, LoopType::Restart, 10, 5},
                                           LoopCase{"YoyoTwice_BackWhereItStarted", 2, LoopType::Yoyo, 0, 5},
                                           LoopCase{"YoyoThrice", 3, LoopType::Yoyo, 10, 5},
                                           LoopCase{"RestartFourTimes", 4, LoopType::Restart, 10, 5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, YoyoGoesBackThroughTheSameValues) {
    Number(10, 1.0f).SetLoops(2, LoopType::Yoyo);
    // A quarter of the way back is 10 - 2.5 = 7.5. A restarted loop would show 2.5 here.
    engine.RunFor(1.25);
    EXPECT_NEAR(value, 7.5f, 1e-4);
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    Tween t = Number(10, 0.5f).SetLoops(-1, LoopType::Restart);
    // 100.25 s is 200 loops and a half, so the number is at 5 and the tween is still alive.
    engine.RunFor(100.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 5, 1e-3);
}

// A way of ending a tween through its handle, the value it must leave behind, and the callbacks
// expected in order.
struct EndCase {
    const char* label;
    std::function<void(const Tween&)> end;
    float value;
    std::vector<std::string> callbacks;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.label; }

class Ends : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    Tween t = Number(10, 1).OnComplete(Say("complete")).OnKill(Say("kill"));
    engine.RunFor(0.5);
    // Ended at half time, when the number is 5. A plain kill leaves it there and skips the
    // completion callback; the completing ways jump to 10 and call completion before kill.
    GetParam().end(t);
    EXPECT_NEAR(value, GetParam().value, 1e-4);
    EXPECT_FALSE(t.IsActive());
    // Another second would show a tween that still moves or reports its end twice.
    engine.RunFor(1);
    EXPECT_NEAR(value, GetParam().value, 1e-4) << "moved after its end";
    EXPECT_EQ(log, GetParam().callbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Ends,
    ::testing::Values(EndCase{"Kill", [](const Tween& t) { t.Kill(); }, 5, {"kill"}},
                      EndCase{"KillCompleting", [](const Tween& t) { t.Kill(true); }, 10, {"complete", "kill"}},
                      EndCase{"Complete", [](const Tween& t) { t.Complete(); }, 10, {"complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, CompletingAnEndlessTweenFinishesItsCurrentLoop) {
    Tween t = Number(10, 1).SetLoops(-1, LoopType::Yoyo);
    engine.RunFor(1.5); // on its way back
    // The second loop runs from 10 to 0, so completing now lands on 0, the end of that loop, not
    // on the target of 10.
    t.Complete();
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, ACallbackMayKillOrCompleteItsOwnTween) {
    // Declared before the tween is made because the callback captures the handle by reference.
    // Updates come in later frames, when the handle has been assigned.
    Tween killer;
    killer = Number(10, 1).OnUpdate([&] {
        if (value > 5) killer.Kill();
    });
    Tween completer;
    float other = 0;
    completer = engine::To(
                    engine.GetTweens(), [&] { return other; }, [&](float v) { other = v; }, 10, 1)
                    .OnUpdate([&] {
                        if (other > 0) completer.Complete();
                    })
                    .OnComplete(Say("completed from its own update"));
    engine.RunFor(2);
    EXPECT_GT(value, 5);
    EXPECT_LT(value, 10);
    EXPECT_EQ(other, 10);
    EXPECT_EQ(log, std::vector<std::string>{"completed from its own update"});
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesSilently) {
    ScaleTo(node, 2, 1).OnUpdate(Say("update")).OnComplete(Say("complete")).OnKill(Say("kill"));
    engine.RunFor(0.5);
    // Drops the updates of the first half second. What is logged from here on could only come from
    // the destruction or after it, and even the kill callback must stay quiet.
    log.clear();
    node->Destroy();
    engine.RunFor(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfANode) {
    Node* other = Scene().CreateChild("other");
    ScaleTo(node, 2, 1);
    MoveTo(node, {10, 0}, 1);
    ScaleTo(other, 2, 1);
    EXPECT_TRUE(engine.GetTweens().IsTweening(*node));
    // Passing true completes the tweens on the spot: both end values are in place without running
    // a frame. The result counts the tweens ended, and the other node's tween is left running.
    EXPECT_EQ(engine.GetTweens().KillTweensOf(*node, true), 2);
    EXPECT_FALSE(engine.GetTweens().IsTweening(*node));
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(node->Rect().anchoredPosition, (Vec2{10, 0}));
    EXPECT_TRUE(engine.GetTweens().IsTweening(*other));
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    Tween t = Number(10, 0.1f);
    engine.RunFor(0.2);
    EXPECT_FALSE(t.IsActive());
    // A finished tween's slot may be given out again, so an old handle has to be told apart from
    // the new one. Otherwise the kill below would end this tween.
    Tween reused = Number(20, 1); // may take the same slot
    t.Kill();
    t.SetLoops(3).OnComplete(Say("stale"));
    EXPECT_TRUE(reused.IsActive());
    // A handle that never had a tween, and one made for a null node, accept calls and report
    // themselves inactive.
    Tween none;
    none.Complete();
    EXPECT_FALSE(engine::ScaleTo(nullptr, 2, 1).IsActive());
}

TEST_F(TweenTest, NodeTweensWriteTheirProperty) {
    Node* child = node->CreateChild("child");
    node->Rect().anchoredPosition = {100, 0};
    ScaleTo(node, Vec3{2, 3, 1}, 0);
    ScaleYTo(child, 0.5f, 0);
    MoveYTo(node, 85, 0);
    RotateTo(node, -90, 0);
    // The parent is scaled, moved and rotated in the same frame, yet the child must finish at the
    // world origin. Its local position therefore has to be worked out against the parent's changed
    // transform.
    MoveWorldTo(child, {0, 0}, 0);
    Frames(1);
    EXPECT_EQ(node->Rect().localScale, (Vec3{2, 3, 1}));
    EXPECT_EQ(child->Rect().localScale.y, 0.5f);
    EXPECT_EQ(node->Rect().anchoredPosition, (Vec2{100, 85}));
    EXPECT_EQ(node->Rect().localRotationZ, -90);
    EXPECT_NEAR(child->WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child->WorldPosition().y, 0, 1e-3);
}

TEST_F(TweenTest, FadeThroughAGetterAndSetterDiesWithItsTarget) {
    float alpha = 1;
    // The animated number belongs to no node, so the reference passed first is what ties the
    // tween's life to one. Once the node goes at half time, the number stays at 0.5.
    FadeTo(
        node->Ref(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1)
        .SetEase(Ease::Linear);
    engine.RunFor(0.5);
    EXPECT_NEAR(alpha, 0.5f, 1e-4);
    node->Destroy();
    engine.RunFor(1);
    EXPECT_NEAR(alpha, 0.5f, 1e-4);
}

TEST_F(TweenTest, ShakeReturnsExactlyWhereItWas) {
    node->Rect().anchoredPosition = {3, 4};
    ShakePosition(node, 0.5f, 10, 10, 90);
    // Without this, a shake that never moved the node would pass the other checks.
    bool moved = false;
    // The 30 frames cover the whole 0.5 s, one at a time so that the distance from the start point
    // is checked at each step. The extra 0.01 allows for rounding.
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        if (node->Rect().anchoredPosition != Vec2{3, 4}) moved = true;
        EXPECT_LE((node->Rect().anchoredPosition - Vec2{3, 4}).Length(), 10.01f);
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(node->Rect().anchoredPosition.x, 3, 1e-4);
    EXPECT_NEAR(node->Rect().anchoredPosition.y, 4, 1e-4);
}

TEST_F(TweenTest, OverlappingShakesDoNotDrift) {
    ShakePosition(node, 0.5f, 10);
    engine.RunFor(0.2);
    // The node is displaced at this moment. If the second shake took that place as its rest
    // position, the node would end up away from 0.
    ShakePosition(node, 0.5f, 10); // a second tap while the first shake runs
    engine.RunFor(1);
    EXPECT_NEAR(node->Rect().anchoredPosition.x, 0, 1e-4);
    EXPECT_NEAR(node->Rect().anchoredPosition.y, 0, 1e-4);
}

// --- sequences ---

TEST_F(TweenTest, ScaleWaitCallbackCallsBackAtOnePointFiveSeconds) {
    double calledAt = -1;
    engine.GetTweens().Sequence().Append(ScaleTo(node, 1.2f, 0.5f)).AppendInterval(1).AppendCallback([&] {
        calledAt = Now();
    });
    // The steps add up to 0.5 + 1 = 1.5 s, which is frame 90. One frame earlier the scale is done
    // and the callback has not run.
    Frames(89);
    EXPECT_EQ(calledAt, -1);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-6);
    Frames(1);
    EXPECT_NEAR(calledAt, 1.5, 1e-9);
}

TEST_F(TweenTest, ZeroLengthStepsAllRunInOrderOnTheNextUpdate) {
    // The cover's cross-fade: nothing shows, the switch happens when the sequences next run.
    float alpha = 0;
    // The start value is read when the step begins, so the second fade starts from the 1 that the
    // first one left.
    auto fade = [&](float to) {
        return FadeTo(
            node->Ref(), [&] { return alpha; }, [&](float a) { alpha = a; }, to, 0);
    };
    // The four steps take no time and run in a single update, one after another: the callbacks
    // must see 1 and then 0, not just the final value.
    engine.GetTweens()
        .Sequence()
        .Append(fade(1))
        .AppendCallback([&] { log.emplace_back("switch at alpha " + std::to_string(static_cast<int>(alpha))); })
        .Append(fade(0))
        .AppendCallback([&] { log.emplace_back("done at alpha " + std::to_string(static_cast<int>(alpha))); });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"switch at alpha 1", "done at alpha 0"}));
}

TEST_F(TweenTest, ChainsCarryLeftoverTimeAndDoNotDrift) {
    // 0.07 s steps do not fall on 1/60 s frames; the chain still ends at 0.7 s, frame 42.
    Sequence s = engine.GetTweens().Sequence();
    // A step is 4.2 frames long. If the time left over at a step's end were lost, each would take
    // 5 frames and the chain would finish at frame 50 instead of 42.
    for (int i = 1; i <= 10; ++i)
        s.Append(Number(static_cast<float>(i), 0.07f));
    s.OnComplete([&] { log.emplace_back("at frame " + std::to_string(Frame())); });
    // Half of the chain: five steps are done, so the number is 5.
    engine.RunFor(0.35);
    EXPECT_NEAR(value, 5, 1e-4);
    engine.RunFor(1);
    EXPECT_EQ(log, std::vector<std::string>{"at frame 42"});
}

TEST_F(TweenTest, JoinInsertAndPrependPlaceSteps) {
    std::vector<std::string> at;
    // The label is copied into the callback, since the parameter is gone by the time it runs; the
    // list is shared by reference.
    auto mark = [&](const std::string& what) {
        return [&, what] { at.emplace_back(what + "@" + std::to_string(Frame())); };
    };
    // The joined step makes the first group 1 s long, so the next append starts at 1 s and not at
    // 0.5 s. Adding the 0.5 s put in front, "d" ends at 0.25 + 0.25 + 0.5 = 1 s, frame 60,
    // together with "a", and "c" ends at 2 s, frame 120, just ahead of the sequence.
    engine.GetTweens()
        .Sequence()
        .Append(Number(1, 0.5f).OnComplete(mark("a")))    // 0 .. 0.5
        .Join(ScaleXTo(node, 2, 1).OnComplete(mark("b"))) // 0 .. 1
        .Append(Number(2, 0.5f).OnComplete(mark("c")))    // 1 .. 1.5
        .Insert(0.25f, MoveXTo(node, 5, 0.25f).OnComplete(mark("d")))
        .InsertCallback(0.75f, mark("e"))
        .PrependInterval(0.5f) // everything 0.5 s later
        .OnComplete(mark("sequence"));
    engine.RunFor(3);
    EXPECT_EQ(at, (std::vector<std::string>{"a@60", "d@60", "e@75", "b@90", "c@120", "sequence@120"}));
}

TEST_F(TweenTest, StepsSharingAPropertyTakeOverFromEachOther) {
    // A plate squashed to 0 at once, then grown back over 0.5 s.
    node->Rect().localScale.y = 0.7f;
    // The growing step has to start from the 0 left by the squash, not from the 0.7 found when it
    // was made. One loop lasts 0.8 s.
    engine.GetTweens()
        .Sequence()
        .AppendInterval(0.3f)
        .Append(ScaleYTo(node, 0, 0))
        .Append(ScaleYTo(node, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    engine.RunFor(0.3);
    EXPECT_NEAR(node->Rect().localScale.y, 0, 1e-5);
    // At 0.55 s the growth is half done.
    engine.RunFor(0.25);
    EXPECT_NEAR(node->Rect().localScale.y, 0.5f, 1e-4);
    // The clock reaches 0.9 s, 0.1 s into the second loop and inside its opening interval.
    // Restarting has put back 0.7, the value from before the first loop, rather than leaving the 1
    // it ended with.
    engine.RunFor(0.25 + 0.1); // into the second loop: back to where it all started
    EXPECT_NEAR(node->Rect().localScale.y, 0.7f, 1e-5);
    engine.RunFor(2);
    EXPECT_NEAR(node->Rect().localScale.y, 1, 1e-5);
}

TEST_F(TweenTest, RestartingSequenceRunsItsCallbacksEveryLoop) {
    int calls = 0;
    engine.GetTweens()
        .Sequence()
        .AppendInterval(3)
        .Append(RotateTo(node, 6, 0.2f))
        .Append(RotateTo(node, 0, 0.2f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(-1, LoopType::Restart);
    // One loop is 3 + 0.2 + 0.2 = 3.4 s. The extra 0.1 s clears the third loop's end and stays in
    // the fourth's interval, where the rotation is 0.
    engine.RunFor(3.4 * 3 + 0.1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->Rect().localRotationZ, 0);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    engine.GetTweens()
        .Sequence()
        .Append(Number(10, 1).SetEase(Ease::Linear))
        .AppendCallback(Say("end"))
        .SetLoops(2, LoopType::Yoyo);
    // Half a second into the way back, the number has come down from 10 to 5.
    engine.RunFor(1.5);
    EXPECT_NEAR(value, 5, 1e-4);
    engine.RunFor(1);
    EXPECT_EQ(value, 0);
    // The callback sits at the turning point, so it is passed once going forward and once going
    // back.
    EXPECT_EQ(log, (std::vector<std::string>{"end", "end"}));
}

TEST_F(TweenTest, NestedSequencesAndDelays) {
    // The inner sequence becomes a single step of 0.5 s. With the outer delay of 0.5 s that makes
    // 1 s, frame 60, and the inner callback runs before the outer one that follows it.
    Sequence inner = engine.GetTweens().Sequence().AppendInterval(0.5f).AppendCallback(Say("inner"));
    engine.GetTweens().Sequence().SetDelay(0.5f).Append(inner).AppendCallback(Say("outer")).OnComplete([&] {
        log.emplace_back("at " + std::to_string(Frame()));
    });
    engine.RunFor(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "at 60"}));
}

// A misuse carried out on the fixture, and text that the resulting warning must contain.
struct RefusalCase {
    const char* label;
    std::function<void(TweenTest&)> misuse;
    const char* warning;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class Refusals : public TweenTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, MisuseIsRefusedWithAWarning) {
    const std::size_t from = engine::Log::Count();
    GetParam().misuse(*this);
    // Gives a wrongly accepted step the time to run and write to the fixture's log, which has to
    // stay empty.
    engine.RunFor(2);
    EXPECT_TRUE(engine::Log::Contains(GetParam().warning, from)) << GetParam().warning;
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals,
                         ::testing::Values(RefusalCase{"AppendAfterStart",
                                                       [](TweenTest& t) {
                                                           Sequence s =
                                                               t.engine.GetTweens().Sequence().AppendInterval(1);
                                                           // One frame starts the sequence; from then on its
                                                           // steps are fixed.
                                                           t.engine.RunFrame();
                                                           s.AppendCallback(t.Say("late"));
                                                       },
                                                       "Sequence.AppendCallback: the sequence has started"},
                                           RefusalCase{"AppendTwice",
                                                       [](TweenTest& t) {
                                                           Tween step = t.Number(1, 0.1f);
                                                           t.engine.GetTweens().Sequence().Append(step);
                                                           // The first sequence already owns the step, so this
                                                           // second append is the refused one.
                                                           t.engine.GetTweens().Sequence().Append(step);
                                                       },
                                                       "Sequence.Append: the tween is in a sequence already"},
                                           RefusalCase{"KillAStep",
                                                       [](TweenTest& t) {
                                                           Tween step = t.Number(1, 1).OnKill(t.Say("killed"));
                                                           t.engine.GetTweens().Sequence().Append(step);
                                                           step.Kill();
                                                           // Lets the sequence play out, then clears what the
                                                           // step logged on the way, since the shared check
                                                           // expects an empty log. This case therefore rests on
                                                           // the warning.
                                                           t.engine.RunFor(2);
                                                           t.log.clear();
                                                       },
                                                       "a tween inside a sequence is controlled by its sequence"},
                                           RefusalCase{"EndlessStep",
                                                       [](TweenTest& t) {
                                                           // A step without an end would leave the sequence
                                                           // with no length, so nothing could follow it.
                                                           t.engine.GetTweens().Sequence().Append(
                                                               t.Number(1, 0.5f).SetLoops(-1));
                                                       },
                                                       "a step cannot loop forever"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, SequenceTargetLetsCallbacksDieWithTheNode) {
    // An interval and a callback touch no node, so the target is what links the sequence to one.
    // The node goes at 0.5 s, before the callback is due at 1 s, and the callback must not run.
    engine.GetTweens().Sequence().AppendInterval(1).AppendCallback(Say("after the node is gone")).SetTarget(*node);
    engine.RunFor(0.5);
    node->Destroy();
    engine.RunFor(1);
    EXPECT_TRUE(log.empty());
}

} // namespace
