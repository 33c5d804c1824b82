/*
 * Drives Input with injected pointers and hand-made SDL events, then reads the state a game would
 * see. Events are queued, and BeginFrame turns them into one frame's touch phase, button flags,
 * positions and back key, so most checks come after that call. Things that cannot share a frame,
 * such as a press and its release, are spread over successive frames. The fullscreen key is the
 * exception and acts as soon as its event is handled.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
protected:
    Input input;
};

// One frame's view of the first touch and the primary mouse button, compared as a whole because
// both describe the same finger.
struct Sampled {
    int count;
    TouchPhase phase;
    bool down, up, held;
    bool operator==(const Sampled&) const = default;
};

// With no touch down, GetTouch(0) still answers and its phase reads as Began, so the count has to
// be read along with it.
Sampled Sample(const Input& input) {
    return {input.TouchCount(), input.GetTouch(0).phase, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0),
            input.GetMouseButtonHeld(0)};
}

void PrintTo(const Sampled& s, std::ostream* os) {
    *os << "count " << s.count << " phase " << static_cast<int>(s.phase) << " down " << s.down << " up " << s.up
        << " held " << s.held;
}

// The steps share one Input and each starts from the state the one before left, so their order
// cannot be changed. The phase compares where the finger ends the frame with where it ended the
// last one: from (10, 20) to (30, 30) and back is Stationary. A cancelled touch raises the
// button's up flag just as a release does.
TEST_F(InputTest, TouchPhasesOverFrames) {
    struct Step {
        const char* name;
        std::vector<std::pair<TouchPhase, Vec2>> inject; // queued before the frame
        Sampled expected;
    };
    const Step steps[] = {
        {"nothing yet", {}, {0, TouchPhase::Began, false, false, false}},
        {"pressed", {{TouchPhase::Began, {0, 0}}}, {1, TouchPhase::Began, true, false, true}},
        {"held still", {}, {1, TouchPhase::Stationary, false, false, true}},
        {"moved", {{TouchPhase::Moved, {10, 20}}}, {1, TouchPhase::Moved, false, false, true}},
        {"a move back to the same place in one frame counts as still",
         {{TouchPhase::Moved, {30, 30}}, {TouchPhase::Moved, {10, 20}}},
         {1, TouchPhase::Stationary, false, false, true}},
        {"released", {{TouchPhase::Ended, {10, 20}}}, {1, TouchPhase::Ended, false, true, false}},
        {"gone", {}, {0, TouchPhase::Began, false, false, false}},
        // A press and a release queued together are seen on two frames.
        {"quick tap: press frame",
         {{TouchPhase::Began, {5, 5}}, {TouchPhase::Ended, {5, 5}}},
         {1, TouchPhase::Began, true, false, true}},
        {"quick tap: release frame", {}, {1, TouchPhase::Ended, false, true, false}},
        {"a release without a press changes nothing",
         {{TouchPhase::Ended, {0, 0}}},
         {0, TouchPhase::Began, false, false, false}},
        {"pressed again", {{TouchPhase::Began, {0, 0}}}, {1, TouchPhase::Began, true, false, true}},
        {"canceled", {{TouchPhase::Canceled, {0, 0}}}, {1, TouchPhase::Canceled, false, true, false}},
    };
    for (const Step& s : steps) {
        for (const auto& [phase, at] : s.inject)
            input.InjectPointer(phase, at);
        input.BeginFrame();
        EXPECT_EQ(Sample(input), s.expected) << s.name;
    }
}

TEST_F(InputTest, PositionsInCanvasUnitsAndScreenPixels) {
    // Headless screen: the 750 x 1334 design size at scale 1, screen origin at the bottom left.
    input.InjectPointer(TouchPhase::Began, {-375, -667});
    input.BeginFrame();
    // The canvas has its origin in the middle, so its bottom left corner (-375, -667) is screen
    // pixel (0, 0).
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{0, 0}));
    EXPECT_EQ(input.GetTouch(0).canvasPosition, (Vec2{-375, -667}));
    input.InjectPointer(TouchPhase::Moved, {0, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{375, 667}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{375, 667}));
    EXPECT_EQ(input.MousePosition(), (Vec2{375, 667}));

    // A letterboxed window: 375 x 800 pixels showing the canvas at half size, 66.5 pixels of bars above.
    input.SetScreenMapping({
        [](Vec2 w) {
            return Vec2{(w.x - 187.5f) * 2, (400 - w.y) * 2};
        },
        [](Vec2 c) {
            return Vec2{c.x / 2 + 187.5f, 400 - c.y / 2};
        },
        [] {
            return Vec2{375, 800};
        },
    });
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 375;
    e.motion.y = 0; // top right corner of the window
    EXPECT_TRUE(input.HandleSdlEvent(e));
    input.BeginFrame();
    // The canvas reaches up only to 667, so a point on the bars is passed on and not clamped.
    EXPECT_EQ(input.MouseCanvasPosition(), (Vec2{375, 800}));
    // The same numbers by another route: screen pixels count from the bottom, so window y 0 is 800
    // in a window 800 high.
    EXPECT_EQ(input.MousePosition(), (Vec2{375, 800}));
    EXPECT_EQ(input.ScreenToCanvas({187.5f, 400}), (Vec2{0, 0}));
    EXPECT_EQ(input.CanvasToScreen({0, 0}), (Vec2{187.5f, 400}));
}

TEST_F(InputTest, SdlMouseButtonsFeedTheFirstTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    // The event is reported as handled even though it starts no touch.
    EXPECT_TRUE(input.HandleSdlEvent(e));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0) << "only the primary button is the finger";

    e.button.button = SDL_BUTTON_LEFT;
    // The middle of the 750 x 1334 screen, which is canvas (0, 0).
    e.button.x = 375;
    e.button.y = 667;
    input.HandleSdlEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleSdlEvent(e);
    // Press and release arrived together; this frame shows the press and the next one the release.
    input.BeginFrame();
    EXPECT_EQ(Sample(input), (Sampled{1, TouchPhase::Began, true, false, true}));
    EXPECT_EQ(input.GetTouch(0).canvasPosition, (Vec2{0, 0}));
    input.BeginFrame();
    EXPECT_EQ(Sample(input), (Sampled{1, TouchPhase::Ended, false, true, false}));
}

TEST_F(InputTest, BackKeyIsDownForOneFrameAndCallsListeners) {
    int calls = 0;
    int ownedCalls = 0;
    input.BackListeners().Add([&] { ++calls; });
    auto owner = std::make_unique<engine::Node>("owner");
    auto* component = owner->AddComponent<engine::Component>();
    // Tied to a component, so this callback goes away with it, while the one above stays for as
    // long as the input does.
    input.BackListeners().Add(*component, [&] { ++ownedCalls; });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    input.HandleSdlEvent(e);
    e.key.repeat = 1; // auto-repeat of a held key is not another press
    input.HandleSdlEvent(e);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDownBack());
    // One call for two key events, since the repeat was dropped.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ownedCalls, 1);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDownBack());

    owner.reset(); // the owner's callback ends with it
    // Two presses queued together are handed out one per frame, so calls goes to 2 and then to 3.
    input.InjectBack();
    input.InjectBack();
    input.BeginFrame();
    EXPECT_EQ(calls, 2);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDownBack()) << "two presses are two frames";
    EXPECT_EQ(calls, 3);
    // Still the single call from before the owner was destroyed.
    EXPECT_EQ(ownedCalls, 1);
}

TEST_F(InputTest, F11CallsTheFullscreenToggle) {
    int toggles = 0;
    input.SetFullscreenToggle([&] { ++toggles; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    input.HandleSdlEvent(e);
    // No BeginFrame is needed: the toggle runs inside HandleSdlEvent.
    EXPECT_EQ(toggles, 1);
}

} // namespace
