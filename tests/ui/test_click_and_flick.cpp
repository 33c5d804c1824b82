/*
 * Checks a button's press and click callbacks and the recognition of flicks by calling the
 * handlers directly, with no real pointer. The click tests register a callback, send events and
 * run frames so that a scale animation can finish before the scale is read. The flick tests set a
 * start and an end point and call GetDirection, which has run the matching callback by the time it
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/scene/PointerEvents.h"
#include "ui/CustomClickEvent.h"
#include "ui/ModelManager.h"
#include "ui/UiFixture.h"

using Type = CustomClickEvent::CallbackType;
using Anim = CustomClickEvent::Animation;

class ClickEventTest : public UiFixture {};

TEST_F(ClickEventTest, ClickOnlyButtonShrinksOnPressRestoresOnReleaseAndActsOnClick) {
    engine::Node* button = canvas->CreateChild("btn_start");
    auto* click = button->AddComponent<CustomClickEvent>();
    int clicks = 0;
    click->RegisterCallback(
        Type::PointerClick, [&] { ++clicks; }, Anim::Default);
    engine::PointerEventData e;

    // Only a click callback is registered, yet the press alone has to start the shrink. The 0.1 s
    // are 6 frames, by which the scale must have come down to 0.9 in x and y, while z is left
    // alone.
    click->OnPointerDown(e);
    Seconds(0.1);
    EXPECT_NEAR(button->Rect().localScale.x, 0.9f, 1e-4);
    EXPECT_NEAR(button->Rect().localScale.y, 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(button->Rect().localScale.z, 1.0f);
    EXPECT_EQ(clicks, 0);

    click->OnPointerUp(e);
    click->OnPointerClick(e);
    Seconds(0.1);
    EXPECT_NEAR(button->Rect().localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickEventTest, PressWithAnimationNoneRunsTheActionWithoutShrinking) {
    engine::Node* button = canvas->CreateChild("btn");
    auto* click = button->AddComponent<CustomClickEvent>();
    int downs = 0;
    click->RegisterCallback(
        Type::PointerDown, [&] { ++downs; }, Anim::None);
    engine::PointerEventData e;
    click->OnPointerDown(e);
    // Twice the time the default animation needs in the test above, so a shrink started by mistake
    // would show.
    Seconds(0.2);
    EXPECT_EQ(downs, 1);
    EXPECT_FLOAT_EQ(button->Rect().localScale.x, 1.0f);
}

TEST_F(ClickEventTest, ASecondRegistrationOfATypeIsRefusedAndTheFirstStays) {
    auto* click = canvas->CreateChild("btn")->AddComponent<CustomClickEvent>();
    int first = 0, second = 0;
    click->RegisterCallback(
        Type::PointerClick, [&] { ++first; }, Anim::Default);
    click->RegisterCallback(
        Type::PointerClick, [&] { ++second; }, Anim::Default);
    engine::PointerEventData e;
    // No frame is run: the callback has to run inside this call.
    click->OnPointerClick(e);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(engine::Log::Contains("already has a callback"));
}

class FlickTest : public UiFixture {};

TEST_F(FlickTest, DirectionTable) {
    struct Case {
        const char* name;
        engine::Vec2 from, to;
        const char* direction;
        int rights, lefts;
    };
    // The larger axis decides: (100, 500) to (200, 520) moves 100 in x and 20 in y, so it is
    // "right", while 50 by 50 is a tie and gives "touch". A move of 20 by 5 is too short, and a
    // press starting at y 1200 gives nothing even after 200 in x.
    const Case cases[] = {
        {"right flick", {100, 500}, {200, 520}, "right", 1, 0},
        {"left flick", {300, 500}, {100, 480}, "left", 0, 1},
        {"press in the header area", {100, 1200}, {300, 1200}, "", 0, 0},
        {"upwards runs nothing", {100, 500}, {100, 600}, "up", 0, 0},
        {"downwards runs nothing", {100, 500}, {90, 400}, "down", 0, 0},
        {"equal axes is a touch", {100, 500}, {150, 550}, "touch", 0, 0},
        {"short movement is no flick", {100, 500}, {120, 505}, "", 0, 0},
    };
    auto* model = canvas->CreateChild("ModelManager")->AddComponent<ModelManager>();
    for (const Case& c : cases) {
        int rights = 0, lefts = 0;
        // The model is shared by all cases and keeps the first callback of a direction. Without
        // the removal it would go on calling the lambdas of the first case, whose counters no
        // longer exist.
        model->RemoveGetstureCallback(ModelManager::FlickDirection::Right);
        model->RemoveGetstureCallback(ModelManager::FlickDirection::Left);
        model->AddGestureCallback(ModelManager::FlickDirection::Right, [&] { ++rights; });
        model->AddGestureCallback(ModelManager::FlickDirection::Left, [&] { ++lefts; });
        // A previous right flick must not be repeated by a short movement.
        model->Direction = "right";
        model->touchStartPos = {c.from.x, c.from.y, 0};
        model->touchEndPos = {c.to.x, c.to.y, 0};
        model->GetDirection();
        EXPECT_EQ(model->Direction, c.direction) << c.name;
        EXPECT_EQ(rights, c.rights) << c.name;
        EXPECT_EQ(lefts, c.lefts) << c.name;
    }
}

TEST_F(FlickTest, TheFirstCallbackOfADirectionStays) {
    auto* model = canvas->CreateChild("ModelManager")->AddComponent<ModelManager>();
    int a = 0, b = 0;
    model->AddGestureCallback(ModelManager::FlickDirection::Right, [&] { ++a; });
    model->AddGestureCallback(ModelManager::FlickDirection::Right, [&] { ++b; });
    model->touchStartPos = {100, 500, 0};
    model->touchEndPos = {200, 500, 0};
    model->GetDirection();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// Gcd is called on the class, so this test needs no fixture or engine.
TEST(ModelManagerGcd, Euclid) {
    EXPECT_EQ(ModelManager::Gcd(750, 1334), 2);
    // The remainders run 840, 240, 120, 0, so the answer is 120.
    EXPECT_EQ(ModelManager::Gcd(1920, 1080), 120);
    // A zero second argument returns the first unchanged.
    EXPECT_EQ(ModelManager::Gcd(7, 0), 7);
}
