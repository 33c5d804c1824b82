/*
 * Exercises a vertical scroll view by rendering it, by calling its scroll and drag handlers, and
 * by sending samples through the pointer dispatcher. The fixture's content hangs from the top of
 * the viewport, and its vertical offset is the quantity most tests watch: 0 shows the top, 600 the
 * bottom, and a negative value is an overshoot past the top. Handlers move the content at once,
 * while spring-back and coasting need time, which the tests supply by calling Update in fixed
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/test_render_kit.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

using engine::Color;
using engine::Node;
using engine::PointerEventData;
using engine::ScrollView;
using engine::Vec2;
using render_test::Near;
using render_test::PixelAt;
using render_test::Rgba;
using render_test::Scene;

namespace {

constexpr float FRAME = 1.0f / 60;

// Valid for rows 0 to 9, where the channels stay within a byte: row 9 gives 225 and 30.
// Neighbouring rows differ by 25, far more than the tolerance of 3 used when comparing pixels.
Rgba RowColor(int i) { return {25 * i, 255 - 25 * i, 0, 255}; }

// A 400 x 400 vertical scroll view at the canvas centre over a 1000-unit list of ten 100-unit rows (600
// wide, so they also stick out on the sides). At the top, row i spans canvas y 200 - 100 i down to 100 - 100 i.
class ScrollFixture : public ::testing::Test {
protected:
    Scene scene;
    ScrollView* view = nullptr;
    Node* content = nullptr;
    std::vector<Node*> rows;

    void SetUp() override {
        Node* node = Scene::AddNode(scene.canvas, "scroll", {0, 0}, {400, 400});
        view = node->AddComponent<ScrollView>();
        view->horizontal = false;
        content = node->CreateChild("content");
        auto& r = content->Rect();
        // Anchors and pivot sit on the top edge, so an offset of 0 lines the list up with the
        // viewport's top and scrolling down makes the offset grow. The width follows the viewport,
        // as the size delta in x is 0.
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 1000};
        view->content = content->Ref();
        for (int i = 0; i < 10; ++i) {
            const Rgba c = RowColor(i);
            // Offsets count from the middle of the 1000-unit content, so row 0 is centred at +450,
            // 50 below the top edge at +500.
            rows.push_back(Scene::AddImage(content, "row" + std::to_string(i),
                                           {0, 450.0f - 100.0f * static_cast<float>(i)}, {600, 100},
                                           Color::FromBytes(c.r, c.g, c.b))
                               ->GetNode());
        }
    }

    [[nodiscard]] float ContentY() const { return content->Rect().anchoredPosition.y; }

    static PointerEventData At(Vec2 p) {
        PointerEventData e;
        e.position = p;
        e.pressPosition = p;
        return e;
    }

    // Steps the view alone, without rendering or running an engine. Time is the frame number times
    // FRAME, so rounding does not add up over long runs.
    void Frames(float seconds) {
        for (int frame = 0; static_cast<float>(frame) * FRAME < seconds; ++frame)
            view->Update(FRAME);
    }
};

TEST_F(ScrollFixture, ViewportClipsTheContent) {
    const SDL_Surface* frame = scene.Frame();
    EXPECT_PRED3(Near, PixelAt(frame, {0, 150}), RowColor(0), 3);
    EXPECT_PRED3(Near, PixelAt(frame, {0, -150}), RowColor(3), 3);
    EXPECT_EQ(PixelAt(frame, {0, -250}), (Rgba{0, 0, 0, 255})) << "row 4 lies below the viewport";
    EXPECT_EQ(PixelAt(frame, {250, 150}), (Rgba{0, 0, 0, 255})) << "rows stick out of the viewport's side";
    // Rows wholly outside are not even asked to draw; the ones in view are plain fills.
    const auto& stats = scene.window.OffscreenRenderer()->LastFrame();
    EXPECT_EQ(stats.graphics, 4);
    EXPECT_EQ(stats.culled, 6);
    EXPECT_EQ(stats.fills, 4);
    EXPECT_EQ(stats.geometryCalls, 0);
    // What is clipped away cannot be hit either.
    EXPECT_FALSE(rows[4]->GetComponent<engine::Image>()->RaycastHit({0, -250}));
    // Row 0 is 600 wide and reaches x = 300, so without clipping this point would hit it.
    EXPECT_FALSE(rows[0]->GetComponent<engine::Image>()->RaycastHit({250, 150}));
    EXPECT_TRUE(rows[0]->GetComponent<engine::Image>()->RaycastHit({0, 150}));
}

TEST_F(ScrollFixture, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 1) << "a new list shows its top";
    struct Case {
        float position;
        float contentY;
        int rowAtTop; // the row just below the viewport's top edge
    };
    // The content can travel 1000 - 400 = 600 units, so the offset is 600 * (1 - position): 0.25
    // gives 450. The sampled pixel lies 5 units below the viewport's top, 455 into the list, which
    // is row 4. Positions beyond 0 and 1 are clamped.
    const Case cases[] = {{0, 600, 6}, {0.5f, 300, 3}, {1, 0, 0}, {0.25f, 450, 4}, {-1, 600, 6}, {2, 0, 0}};
    for (const Case& c : cases) {
        view->SetVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(ContentY(), c.contentY, 0.01f) << c.position;
        EXPECT_NEAR(view->GetVerticalNormalizedPosition(), std::clamp(c.position, 0.0f, 1.0f), 1e-4f) << c.position;
        EXPECT_PRED3(Near, PixelAt(scene.Frame(), {0, 195}), RowColor(c.rowAtTop), 3) << c.position;
    }
}

TEST_F(ScrollFixture, WheelScrollsByStepsAndStopsAtTheEnds) {
    PointerEventData wheel = At({0, 0});
    wheel.scrollDelta = 1; // up, at the top already
    view->OnScroll(wheel);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    wheel.scrollDelta = -2;
    view->OnScroll(wheel);
    EXPECT_FLOAT_EQ(ContentY(), 2 * view->scrollSensitivity) << "wheel down shows what lies below";
    // Far more steps than the list is long. The offset must be exactly 600 without any Update, so
    // the wheel stops at the end instead of overshooting and springing back.
    for (int i = 0; i < 30; ++i)
        view->OnScroll(wheel);
    EXPECT_FLOAT_EQ(ContentY(), 600);
    EXPECT_FLOAT_EQ(view->GetVerticalNormalizedPosition(), 0);
}

TEST_F(ScrollFixture, DragFollowsThePointerAndAnOvershootPullsBack) {
    auto press = At({0, 0});
    view->OnPointerDown(press);
    view->OnBeginDrag(press);
    auto move = At({0, 120});
    view->OnDrag(move);
    EXPECT_FLOAT_EQ(ContentY(), 120);
    view->OnEndDrag(move);

    // Past the top, the content follows less than the finger, then springs back when let go.
    view->SetVerticalNormalizedPosition(1);
    // The pointer is pulled 200 units down from the top of the list. The content must give way by
    // more than 20 but less than 150 units, and no Update runs before this is checked, so the
    // spring cannot affect it.
    auto start = At({0, 100});
    view->OnBeginDrag(start);
    auto pull = At({0, -100});
    view->OnDrag(pull);
    EXPECT_LT(ContentY(), -20);
    EXPECT_GT(ContentY(), -150);
    view->OnEndDrag(pull);
    Frames(1);
    EXPECT_NEAR(ContentY(), 0, 1);
}

TEST_F(ScrollFixture, AFlickCoastsAndComesToRest) {
    view->SetVerticalNormalizedPosition(0.5f);
    auto p = At({0, 0});
    view->OnBeginDrag(p);
    // Each move of 20 units is paired with one Update of a sixtieth of a second, hence 20 * 60 =
    // 1200 units a second. Starting at 300, the content is near 500 on release, leaving about 100
    // units to coast before the end.
    for (int i = 1; i <= 10; ++i) {
        p.position = {0, 20.0f * static_cast<float>(i)};
        view->OnDrag(p);
        view->Update(FRAME);
    }
    view->OnEndDrag(p);
    const float released = ContentY();
    EXPECT_GT(view->Velocity().y, 600) << "about 1200 units a second at release";
    Frames(0.2f);
    EXPECT_GT(ContentY(), released + 50) << "the content coasts on";
    Frames(5);
    EXPECT_EQ(view->Velocity().y, 0);
    EXPECT_LE(ContentY(), 600.5f) << "and never rests past the end";
}

// The same list driven through the pointer dispatcher: a drag that starts on a button scrolls the list
// and does not click the button.
TEST_F(ScrollFixture, DragStartingOnAButtonScrollsInsteadOfClicking) {
    // Row 1 spans canvas y from 100 down to 0, so the press at y = 50 lands in the middle of this
    // button.
    auto* button = rows[1]->AddComponent<engine::Button>();
    int clicks = 0;
    button->Clicked().Add([&clicks] { ++clicks; });
    engine::PointerDispatcher dispatcher;
    using A = engine::PointerSample::Action;
    auto sample = [](A action, Vec2 canvas) {
        engine::PointerSample s;
        s.action = action;
        s.canvas = canvas;
        // Window coordinates start at the top left with y pointing down, so y is flipped: the
        // canvas centre becomes (375, 667), and the press at (0, 50) becomes (375, 617).
        s.window = {canvas.x + 375, 667 - canvas.y};
        return s;
    };
    dispatcher.Process(scene.root.get(), {sample(A::Down, {0, 50})});
    dispatcher.Process(scene.root.get(), {sample(A::Move, {0, 80})});
    dispatcher.Process(scene.root.get(), {sample(A::Move, {0, 150})});
    dispatcher.Process(scene.root.get(), {sample(A::Up, {0, 150})});
    // The pointer travels 100 units in all, but the test asks for just over half of that and does
    // not require the content to match it exactly.
    EXPECT_GT(ContentY(), 50);
    EXPECT_EQ(clicks, 0);

    // A plain tap on it still clicks.
    const Vec2 onRow1{0, 50 + ContentY()};
    dispatcher.Process(scene.root.get(), {sample(A::Down, onRow1), sample(A::Up, onRow1)});
    EXPECT_EQ(clicks, 1);
}

} // namespace
