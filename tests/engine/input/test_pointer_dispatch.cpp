/*
 * Tests how pointer input finds its target in a node tree and which handler gets the resulting
 * event. Input is injected into the engine's Input, applied by BeginFrame and turned into calls by
 * the dispatcher's ProcessFrame, always in that order. Recorder components append "node:event"
 * strings to one shared log, so both the receiver and the order of events are compared. Positions
 * are measured from the centre of a 750 by 1334 root, and a box is given by its centre and its
 * size.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/test_pointer_kit.h"
#include "engine/widgets/Canvas.h"

using engine::Input;
using engine::Node;
using engine::TouchPhase;
using engine::Vec2;
using pointer_kit::Box;
using pointer_kit::DragRecorder;
using pointer_kit::Recorder;
using Events = std::vector<std::string>;

namespace {

class PointerDispatch : public ::testing::Test {
protected:
    engine::Engine engine; // only its input: the tree below is a root of its own
    Node root{"Root"};
    engine::PointerDispatcher dispatcher;
    Events log;

    void SetUp() override {
        engine.GetInput().Reset();
        root.Rect().sizeDelta = {750, 1334};
        root.MakeWorldRoot();
    }
    void TearDown() override { engine.GetInput().Reset(); }

    // BeginFrame has to come first: the dispatcher works from the state it leaves in Input.
    void Frame() {
        engine.GetInput().BeginFrame();
        dispatcher.ProcessFrame(&root, engine.GetInput());
    }
    // Runs frames until every queued input was applied.
    void Drain() {
        // The body runs before the check, so even an empty queue gets one frame.
        do
            Frame();
        while (engine.GetInput().HasPending());
    }
    void Do(TouchPhase phase, Vec2 at) {
        engine.GetInput().InjectPointer(phase, at);
        Drain();
    }
    // The log without hover events, for tests about presses.
    [[nodiscard]] Events Presses() const {
        Events out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [](const std::string& e) { return !e.ends_with(":enter") && !e.ends_with(":exit"); });
        return out;
    }
    // Hands over the log and leaves it empty, so the next call returns just what was added since.
    Events Take() { return std::exchange(log, {}); }
};

TEST_F(PointerDispatch, TopmostActiveTargetIsHit) {
    // Horizontally, "back" spans -200 to 200 and "front" 50 to 250. Hence x = 100 lies in both and
    // the later sibling wins, while x = 225 lies in "front" alone. "disabledTarget" spans 250 to
    // 350 vertically, clear of "back", so nothing else can be hit there.
    Node* back = Box(&root, "back", {0, 0}, {400, 400});
    Box(back, "inner", {0, 0}, {100, 100});
    Box(&root, "front", {150, 0}, {200, 200});
    Node* hidden = Box(&root, "hidden", {-150, 0}, {100, 100});
    Box(hidden, "hiddenChild", {0, 0}, {50, 50});
    hidden->SetActive(false);
    Node* off = Box(&root, "disabledTarget", {0, 300}, {100, 100});
    off->GetComponent<pointer_kit::HitBox>()->SetEnabled(false);

    struct Case {
        const char* name;
        Vec2 at;
        const char* expected; // null: nothing is hit
    };
    const Case cases[] = {
        {"a child draws over its parent", {0, 0}, "inner"},
        {"a later sibling draws over an earlier one", {100, 0}, "front"},
        {"outside the earlier sibling", {225, 0}, "front"},
        {"an inactive node and its children are never hit", {-150, 0}, "back"},
        {"a disabled raycast target is never hit", {0, 300}, nullptr},
        {"empty canvas", {0, 600}, nullptr},
    };
    for (const Case& c : cases) {
        Node* hit = engine::PointerDispatcher::Raycast(&root, c.at);
        // Names are compared instead of nodes, with "(none)" standing in for null on both sides,
        // so a failure prints what was hit.
        EXPECT_EQ(hit ? hit->Name() : std::string("(none)"), c.expected ? c.expected : "(none)") << c.name;
    }

    root.Find("front")->Destroy(); // marked for the end of the frame: already out of the live tree
    // The same point hit "front" in the table above; with that node marked, the hit falls through
    // to "back" before anything is flushed.
    EXPECT_EQ(engine::PointerDispatcher::Raycast(&root, {100, 0}), back);
    root.FlushDestroyed();
}

TEST_F(PointerDispatch, CanvasesAreHitInTheirDrawOrder) {
    Node* overlay = root.CreateChild("Overlay");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 10; // drawn last although first in the tree
    // Spans -650 to -550 vertically, inside the background's -667 to 667. Both boxes contain {0,
    // -600}, so the canvas order alone decides there.
    Box(overlay, "banner", {0, -600}, {750, 100});
    Node* main = root.CreateChild("Canvas");
    main->AddComponent<engine::Canvas>();
    Box(main, "background", {0, 0}, {750, 1334});
    Box(&root, "stray", {0, 0}, {750, 1334}); // outside every canvas: never drawn

    EXPECT_EQ(engine::PointerDispatcher::Raycast(&root, {0, -600})->Name(), "banner");
    EXPECT_EQ(engine::PointerDispatcher::Raycast(&root, {0, 0})->Name(), "background");
    // Below the other canvas's order now, so the same point goes to the background.
    overlay->GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(engine::PointerDispatcher::Raycast(&root, {0, -600})->Name(), "background");
}

// The label reaches 50 from the centre, the button 100 and the panel 300, so {0, 0} lies on all
// three and {250, 250} on the panel alone.
TEST_F(PointerDispatch, ClickNeedsPressAndReleaseOnTheSameHandler) {
    Node* panel = Box(&root, "panel", {0, 0}, {600, 600});
    panel->AddComponent<Recorder>(&log);
    Node* button = Box(panel, "button", {0, 0}, {200, 200});
    button->AddComponent<Recorder>(&log);
    Box(button, "label", {0, 0}, {100, 100}); // hit first, handles nothing: events bubble to the button

    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, Vec2>> steps;
        Events expected;
    };
    const Case cases[] = {
        {"press and release on the button, events bubble from its label to the nearest handler",
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Ended, {0, 0}}},
         {"button:down", "button:up", "button:click"}},
        {"released over the panel: the button gets its up, nobody a click",
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Ended, {250, 250}}},
         {"button:down", "button:up"}},
        {"pressed on the panel, released on the button",
         {{TouchPhase::Began, {250, 250}}, {TouchPhase::Ended, {0, 0}}},
         {"panel:down", "panel:up"}},
        {"moved away and back before the release",
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Moved, {250, 250}}, {TouchPhase::Ended, {0, 0}}},
         {"button:down", "button:up", "button:click"}},
        {"canceled: up without a click",
         {{TouchPhase::Began, {0, 0}}, {TouchPhase::Canceled, {0, 0}}},
         {"button:down", "button:up"}},
    };
    // The cases share one tree and one dispatcher. Each ends its press with Ended or Canceled, so
    // the next starts with no press held; a new case must do the same.
    for (const Case& c : cases) {
        for (const auto& [phase, at] : c.steps)
            Do(phase, at);
        EXPECT_EQ(Presses(), c.expected) << c.name;
        log.clear();
    }

    // Only the recorder is switched off: the label is still hit, but bubbling now passes the
    // button and reaches the panel.
    button->GetComponent<Recorder>()->SetEnabled(false);
    Do(TouchPhase::Began, {0, 0});
    Do(TouchPhase::Ended, {0, 0});
    EXPECT_EQ(Presses(), (Events{"panel:down", "panel:up", "panel:click"})) << "a disabled handler is passed over";
}

TEST_F(PointerDispatch, CoveredButtonIsNotPressed) {
    Node* button = Box(&root, "button", {0, 0}, {200, 200});
    button->AddComponent<Recorder>(&log);
    Box(&root, "blocker", {0, 0}, {750, 1334}); // drawn later, handles nothing

    Do(TouchPhase::Began, {0, 0});
    Do(TouchPhase::Ended, {0, 0});
    // The full log is checked here, hover included: the covered button is not even entered.
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerDispatch, EnterAndExitFollowTheChainUnderThePointer) {
    Node* a = Box(&root, "a", {-150, 0}, {100, 100});
    a->AddComponent<Recorder>(&log);
    Box(a, "child", {0, 0}, {50, 50})->AddComponent<Recorder>(&log);
    Box(&root, "b", {150, 0}, {100, 100})->AddComponent<Recorder>(&log);

    // At y = 40 the pointer is inside "a", which reaches 50 from its centre, but outside the
    // child, which reaches 25.
    Do(TouchPhase::Moved, {-150, 40});
    EXPECT_EQ(Take(), (Events{"a:enter"}));
    Do(TouchPhase::Moved, {-150, 0});
    EXPECT_EQ(Take(), (Events{"child:enter"})) << "the parent stays entered";
    Do(TouchPhase::Moved, {150, 0});
    // Exits come before the enter, and the inner node is left before its parent.
    EXPECT_EQ(Take(), (Events{"child:exit", "a:exit", "b:enter"}));
    engine.GetInput().PointerLeft();
    Drain();
    EXPECT_EQ(Take(), (Events{"b:exit"}));

    // A node appearing under a pointer that stands still is entered on the next frame.
    Do(TouchPhase::Moved, {0, 300});
    // Nothing is at this point yet, so the later enter can come only from the new box.
    EXPECT_TRUE(Take().empty());
    Box(&root, "late", {0, 300}, {100, 100})->AddComponent<Recorder>(&log);
    Frame();
    EXPECT_EQ(Take(), (Events{"late:enter"}));
}

// The item records presses and its parent records drags, so one gesture has to change hands: the
// item gets its down, and the scroll node takes over once the pointer has moved far enough.
TEST_F(PointerDispatch, DragPastTheThresholdTakesThePressFromTheButton) {
    Node* scroll = Box(&root, "scroll", {0, 0}, {600, 600});
    scroll->AddComponent<DragRecorder>(&log);
    Box(scroll, "item", {0, 0}, {200, 200})->AddComponent<Recorder>(&log);

    Do(TouchPhase::Began, {0, 0});
    EXPECT_EQ(Presses(), (Events{"item:down"}));
    log.clear();
    Do(TouchPhase::Moved, {0, engine::PointerDispatcher::DRAG_THRESHOLD / 2});
    EXPECT_TRUE(Presses().empty()) << "below the threshold nothing drags";
    Do(TouchPhase::Moved, {0, engine::PointerDispatcher::DRAG_THRESHOLD + 5});
    // The item gets an "up" when the drag begins, so it is not left pressed.
    EXPECT_EQ(Presses(), (Events{"scroll:begin-drag", "item:up", "scroll:drag"}));
    log.clear();
    // Still on the item, which reaches 100 from its centre: without the drag this release would
    // have been a click.
    Do(TouchPhase::Ended, {0, 40});
    EXPECT_EQ(Presses(), (Events{"scroll:drag", "scroll:end-drag"})) << "no click after a drag";
    log.clear();

    engine.GetInput().InjectScroll({0, 0}, 2);
    Drain();
    EXPECT_EQ(Presses(), (Events{"scroll:scroll 2"})) << "the wheel bubbles from the item to the scroll handler";
}

TEST_F(PointerDispatch, HandlerRemovingItselfDuringTheEventIsSafe) {
    Node* button = Box(&root, "button", {0, 0}, {200, 200});

    // Removes every recorder of its node on the press, itself included.
    class Remover : public Recorder {
    public:
        using Recorder::Recorder;
        void OnPointerDown(engine::PointerEventData& e) override {
            Recorder::OnPointerDown(e);
            // The node is fetched before the loop because the loop removes this very component;
            // from then on only the local pointer is used.
            Node* n = GetNode();
            while (auto* r = n->GetComponent<Recorder>())
                n->RemoveComponent(r);
        }
    };
    button->AddComponent<Remover>(&log);
    button->AddComponent<Recorder>(&log);

    Do(TouchPhase::Began, {0, 0});
    Do(TouchPhase::Ended, {0, 0});
    // One "down" although two recorders were attached: the second is not called after its removal.
    // With no handler left on the node, the release logs nothing.
    EXPECT_EQ(Presses(), (Events{"button:down"}));
}

} // namespace
