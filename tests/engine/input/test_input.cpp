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
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

struct Sampled {
    int count;
    TouchPhase phase;
    bool down, up, held;
    bool operator==(const Sampled&) const = default;
};

Sampled Sample() {
    return {Input::TouchCount(), Input::GetTouch(0).phase, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
            Input::GetMouseButtonHeld(0)};
}

void PrintTo(const Sampled& s, std::ostream* os) {
    *os << "count " << s.count << " phase " << static_cast<int>(s.phase) << " down " << s.down << " up " << s.up
        << " held " << s.held;
}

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
            Input::InjectPointer(phase, at);
        Input::BeginFrame();
        EXPECT_EQ(Sample(), s.expected) << s.name;
    }
}

TEST_F(InputTest, PositionsInCanvasUnitsAndScreenPixels) {
    // Headless screen: the 750 x 1334 design size at scale 1, screen origin at the bottom left.
    Input::InjectPointer(TouchPhase::Began, {-375, -667});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{0, 0}));
    EXPECT_EQ(Input::GetTouch(0).canvasPosition, (Vec2{-375, -667}));
    Input::InjectPointer(TouchPhase::Moved, {0, 0});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{375, 667}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{375, 667}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{375, 667}));

    // A letterboxed window: 375 x 800 pixels showing the canvas at half size, 66.5 pixels of bars above.
    Input::SetScreenMapping({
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
    EXPECT_TRUE(Input::HandleSdlEvent(e));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseCanvasPosition(), (Vec2{375, 800}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{375, 800}));
    EXPECT_EQ(Input::ScreenToCanvas({187.5f, 400}), (Vec2{0, 0}));
    EXPECT_EQ(Input::CanvasToScreen({0, 0}), (Vec2{187.5f, 400}));
}

TEST_F(InputTest, SdlMouseButtonsFeedTheFirstTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(Input::HandleSdlEvent(e));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0) << "only the primary button is the finger";

    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 375;
    e.button.y = 667;
    Input::HandleSdlEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    Input::HandleSdlEvent(e);
    Input::BeginFrame();
    EXPECT_EQ(Sample(), (Sampled{1, TouchPhase::Began, true, false, true}));
    EXPECT_EQ(Input::GetTouch(0).canvasPosition, (Vec2{0, 0}));
    Input::BeginFrame();
    EXPECT_EQ(Sample(), (Sampled{1, TouchPhase::Ended, false, true, false}));
}

TEST_F(InputTest, BackKeyIsDownForOneFrameAndCallsListeners) {
    int calls = 0;
    int ownedCalls = 0;
    Input::BackListeners().Add([&] { ++calls; });
    auto owner = std::make_unique<engine::Node>("owner");
    auto* component = owner->AddComponent<engine::Component>();
    Input::BackListeners().Add(*component, [&] { ++ownedCalls; });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Input::HandleSdlEvent(e);
    e.key.repeat = 1; // auto-repeat of a held key is not another press
    Input::HandleSdlEvent(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDownBack());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ownedCalls, 1);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDownBack());

    owner.reset(); // the owner's callback ends with it
    Input::InjectBack();
    Input::InjectBack();
    Input::BeginFrame();
    EXPECT_EQ(calls, 2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDownBack()) << "two presses are two frames";
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ownedCalls, 1);
}

TEST_F(InputTest, F11CallsTheFullscreenToggle) {
    int toggles = 0;
    Input::SetFullscreenToggle([&] { ++toggles; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    Input::HandleSdlEvent(e);
    EXPECT_EQ(toggles, 1);
}

} // namespace
