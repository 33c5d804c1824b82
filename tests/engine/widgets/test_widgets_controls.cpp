/*
 * Drives the controls directly through their pointer handlers and the emitter through an engine
 * clock, then checks values, callbacks, hit tests and rendered pixels. The button and slider
 * fixtures build a small scene and collect notifications in a vector, so both the order and the
 * number of calls can be compared. The raycast cases each get a scene of their own, because their
 * arrangements alter the canvas. The last test goes through the component registry instead,
 * creating widgets by name and setting their fields from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/test_render_kit.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

using engine::Color;
using engine::Node;
using engine::PointerEventData;
using engine::Vec2;
using render_test::Scene;

// Records the calls a layout binds to a control.
class WidgetProbe : public engine::Component {
public:
    // Points at a vector owned by the fixture. While it is null, Hit does nothing.
    std::vector<std::string>* calls = nullptr;
    void Hit(int n) {
        if (calls) calls->push_back("bound " + std::to_string(n));
    }
};

// The method binding in the button fixture finds Hit by this string, so the two must stay the
// same.
COMPONENT_CLASS(WidgetProbe, b) { b.Method("Hit", &WidgetProbe::Hit); }

namespace {

// Press and current position are equal, so the event describes a pointer that has not moved since
// it went down.
PointerEventData At(Vec2 p) {
    PointerEventData e;
    e.position = p;
    e.pressPosition = p;
    return e;
}

class ButtonTest : public ::testing::Test {
protected:
    // Declaration order matters here: members are initialised from top to bottom, the image needs
    // the scene's canvas, and the button needs the image's node.
    Scene scene;
    engine::Image* image = Scene::AddImage(scene.canvas, "btn", {0, 0}, {200, 100}, Color::White());
    engine::Button* button = image->GetNode()->AddComponent<engine::Button>();
    std::vector<std::string> calls;

    void SetUp() override {
        auto* probe = scene.canvas->AddComponent<WidgetProbe>();
        // The binding below refers to its component by name, so the probe is given the same name
        // that the binding asks for.
        engine::ComponentRegistry::SetClassName(*probe, "WidgetProbe");
        probe->calls = &calls;
        engine::MethodBinding binding;
        binding.target = scene.canvas->Ref();
        binding.component = "WidgetProbe";
        binding.method = "Hit";
        binding.arg = 7;
        button->onClick.emplace_back(std::move(binding));
        // Each kind of callback writes a different word into the same vector, which lets one
        // comparison prove the order between them.
        button->Clicked().Add([this] { calls.emplace_back("listener"); });
        button->ClickedAt().Add([this](Vec2 at) {
            calls.push_back("at " + std::to_string(static_cast<int>(at.x)) + " " +
                            std::to_string(static_cast<int>(at.y)));
        });
    }
};

// The fixture binds Hit with 7, so a full press at (30, -20) must log "bound 7", "listener" and
// "at 30 -20" in that order. The vector is cleared before the second half, so that the shorter
// list from Click() stands alone.
TEST_F(ButtonTest, ClickRunsTheBoundMethodsThenTheListenersThenThoseOfThePointersPosition) {
    auto e = At({30, -20});
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound 7", "listener", "at 30 -20"}));
    calls.clear();
    button->Click(); // a click without a pointer has no position to hand on
    EXPECT_EQ(calls, (std::vector<std::string>{"bound 7", "listener"}));
}

TEST_F(ButtonTest, NotInteractableButtonsDoNothing) {
    struct Case {
        const char* what;
        std::function<void()> disable;
    };
    auto* group = scene.canvas->AddComponent<engine::CanvasGroup>();
    const Case cases[] = {
        {"the button itself", [this] { button->SetInteractable(false); }},
        {"a group above it", [group] { group->interactable = false; }},
    };
    for (const Case& c : cases) {
        // Both switches are turned back on first, so each case is blocked by its own switch and
        // not by the one left over from the case before.
        button->interactable = true;
        group->interactable = true;
        c.disable();
        calls.clear();
        button->Click();
        auto e = At({0, 0});
        button->OnPointerClick(e);
        EXPECT_TRUE(calls.empty()) << c.what;
        // No engine loop runs in this test, so Update is called by hand to let the button pick up
        // the disabled tint.
        button->Update();
        EXPECT_EQ(image->GetTint(), button->disabledColor) << c.what;
    }
}

TEST_F(ButtonTest, PressTintsTheGraphicWithoutTouchingItsColour) {
    image->color = Color{1, 1, 1, 1};
    auto e = At({0, 0});
    button->OnPointerDown(e);
    EXPECT_EQ(image->GetTint(), button->pressedColor);
    EXPECT_EQ(image->GetColor(), Color::White()) << "tweens of the colour are not disturbed";
    const auto pressed = render_test::PixelAt(scene.Frame(), {0, 0});
    // The tint is applied on top of the image's colour when drawing: a white image under the
    // pressed tint comes out near 200 of 255, while GetColor still reports white.
    EXPECT_NEAR(pressed.r, 200, 2);
    button->OnPointerUp(e);
    EXPECT_EQ(image->GetTint(), button->normalColor);
    EXPECT_EQ(render_test::PixelAt(scene.Frame(), {0, 0}).r, 255);
}

// The target is 100 x 100 at the canvas centre, so it reaches 50 units each way: (40, 20) is
// inside and (60, 0) is not. Turned by 45 degrees, its corner reaches 50 * 1.414, about 70.7,
// along the x axis, so (65, 0) becomes a hit. Zero alpha, on the image or on a group, does not
// stop a hit; switching blocksRaycasts off does.
TEST(Raycast, HitsOnlyVisibleEnabledTargetsInsideTheirRectAndClips) {
    struct Case {
        const char* what;
        std::function<void(Scene&, engine::Image&)> arrange;
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {"inside", [](Scene&, engine::Image&) {}, {40, 20}, true},
        {"outside", [](Scene&, engine::Image&) {}, {60, 0}, false},
        {"inside the rotated rect only",
         [](Scene&, engine::Image& i) { i.GetNode()->Rect().localRotationZ = 45; },
         {65, 0},
         true},
        {"raycast target off", [](Scene&, engine::Image& i) { i.raycastTarget = false; }, {0, 0}, false},
        {"disabled", [](Scene&, engine::Image& i) { i.SetEnabled(false); }, {0, 0}, false},
        {"inactive node", [](Scene&, engine::Image& i) { i.GetNode()->SetActive(false); }, {0, 0}, false},
        {"group lets the pointer through",
         [](Scene& s, engine::Image&) { s.canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         {0, 0},
         false},
        {"invisible group still blocks",
         [](Scene& s, engine::Image&) { s.canvas->AddComponent<engine::CanvasGroup>()->alpha = 0; },
         {0, 0},
         true},
        {"transparent colour still blocks", [](Scene&, engine::Image& i) { i.SetAlpha(0); }, {0, 0}, true},
        {"outside a masking ancestor",
         [](Scene& s, engine::Image& i) {
             // The mask covers x from -100 to 0. The image is placed 50 right of the mask's
             // centre, back at canvas x = 0, so the point at x = 20 lies within the image but
             // beyond the mask's edge.
             Node* mask = Scene::AddNode(s.canvas, "mask", {-50, 0}, {100, 100});
             mask->AddComponent<engine::RectMask>();
             i.GetNode()->SetParent(mask);
             // Set after the reparenting, because the position is relative to the new parent.
             i.GetNode()->Rect().anchoredPosition = {50, 0};
         },
         {20, 0},
         false},
    };
    for (const Case& c : cases) {
        Scene scene;
        engine::Image* image = Scene::AddImage(scene.canvas, "target", {0, 0}, {100, 100}, Color::White());
        c.arrange(scene, *image);
        EXPECT_EQ(image->RaycastHit(c.point), c.hit) << c.what;
    }
}

// Builds a slider on a 200-unit track centred on the canvas, so x runs from -100 to 100. Each
// change notification is appended to a vector for the tests to compare.
class SliderTest : public ::testing::Test {
protected:
    Scene scene;
    Node* node = Scene::AddNode(scene.canvas, "slider", {0, 0}, {200, 40});
    engine::Slider* slider = node->AddComponent<engine::Slider>();
    Node* fill = node->CreateChild("fill");
    Node* handleArea = node->CreateChild("handleArea");
    Node* handle = handleArea->CreateChild("handle");
    std::vector<float> changes;

    void SetUp() override {
        // Fill and handle area are stretched over the whole slider, so that the anchors the slider
        // writes can be read as fractions of the track. The handle itself is left out, since it
        // moves within its area.
        for (Node* n : {fill, handleArea}) {
            n->Rect().anchorMin = {0, 0};
            n->Rect().anchorMax = {1, 1};
            n->Rect().sizeDelta = {0, 0};
        }
        slider->fillRect = fill->Ref();
        slider->handleRect = handle->Ref();
        slider->ValueChanged().Add([this](float v) { changes.push_back(v); });
    }
};

// With a maximum of 10 and whole numbers, 3.4 rounds to 3, -1 and 12 are clamped to 0 and 10, and
// 7.6 rounds to 8. The fill's right anchor and the handle's left anchor must both show value / 10,
// for example 0.8 for 8.
TEST_F(SliderTest, ValuesAreClampedRoundedAndShown) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    struct Case {
        float set;
        float value;
    };
    const Case cases[] = {{3.4f, 3}, {-1, 0}, {12, 10}, {7.6f, 8}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.set;
        EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, c.value / 10) << c.set;
        EXPECT_FLOAT_EQ(handle->Rect().anchorMin.x, c.value / 10) << c.set;
    }
    // The last case left the value at 8, so the expected list holds four changes: this call
    // repeats the value, and the next one is silent by design.
    slider->SetValue(8); // unchanged: no notification
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<float>{3, 0, 10, 8}));
}

// At x = 50 the pointer is 150 of 200 units along, giving 0.75 from the left and 0.25 from the
// right. A pointer far off the track, at -500, is clamped to 0.
TEST_F(SliderTest, PointerSetsTheValueAlongTheTrack) {
    struct Case {
        engine::Slider::Direction direction;
        float x;
        float value;
    };
    const Case cases[] = {{engine::Slider::Direction::LeftToRight, 50, 0.75f},
                          {engine::Slider::Direction::LeftToRight, -500, 0},
                          {engine::Slider::Direction::RightToLeft, 50, 0.25f}};
    for (const Case& c : cases) {
        slider->direction = c.direction;
        auto e = At({c.x, 0});
        slider->OnPointerDown(e);
        EXPECT_NEAR(slider->GetValue(), c.value, 1e-4f);
    }
    // Reversed, the fill grows from the right.
    EXPECT_FLOAT_EQ(fill->Rect().anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, 1);
    // The direction is still right to left from the last case, so x = -50 lies 150 of 200 units
    // from the right end, which is 0.75.
    auto drag = At({-50, 0});
    slider->OnDrag(drag);
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f);
}

TEST(ParticleEmitter, ConfettiFlyOnTheEngineClockAndFallBack) {
    engine::Engine engine;
    Node* canvas = engine.Scene().CreateChild("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* fx = Scene::AddNode(canvas, "fx", {0, 0}, {10, 10})->AddComponent<engine::ParticleEmitter>();
    // A single particle with no variation, spread or spin makes the path predictable enough to
    // test one pixel.
    fx->count = 1;
    fx->lifetime = 0.5f;
    fx->startSpeed = 600;
    fx->speedVariation = 0;
    fx->spread = 0;
    fx->spin = 0;
    fx->gravity = 1200;
    fx->size = {20, 20};
    fx->colors = {Color{1, 0, 0, 1}};
    engine::Window window(engine::WindowOptions{"test", true});
    window.SetScene(&engine.Scene());

    EXPECT_FALSE(fx->IsAlive());
    fx->Play();
    EXPECT_TRUE(fx->IsAlive());
    // The height is 600 * 0.25 - 0.5 * 1200 * 0.25^2 = 112.5, and the particle is 20 units high,
    // so a pixel at 110 falls inside it with room for the error of stepping in frames.
    engine.RunFor(0.25);
    // Up at 600 a second, slowed by gravity: about 110 units up after a quarter of a second.
    const SDL_Surface* frame = window.RenderToSurface();
    EXPECT_EQ(render_test::PixelAt(frame, {0, 110}), (render_test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(render_test::PixelAt(frame, {0, 0}), (render_test::Rgba{0, 0, 0, 255}));
    // This brings the total to 0.55 seconds, past the lifetime of 0.5, so the burst must have
    // ended by itself.
    engine.RunFor(0.3);
    EXPECT_FALSE(fx->IsAlive());

    // A material colour tints the whole burst.
    fx->colors = {Color::White()};
    // The particles were made white just above, so the colour seen in the pixel can come from the
    // material alone.
    fx->SetMaterialColor("_Color", Color{0, 0, 1, 1});
    fx->Play();
    engine.RunFor(0.25);
    EXPECT_EQ(render_test::PixelAt(window.RenderToSurface(), {0, 110}), (render_test::Rgba{0, 0, 255, 255}));

    fx->count = 30;
    fx->Play();
    // Read straight after Play, before the engine runs again: the whole burst exists at once and
    // is not spread over later frames.
    EXPECT_EQ(fx->ParticleCount(), 30u);
    fx->Stop();
    EXPECT_FALSE(fx->IsAlive());

    // A layout's count is capped, not allocated: two billion would be a crash.
    for (const auto& [count, played] : {std::pair{2000000000, engine::ParticleEmitter::MAX_PARTICLES}, {-5, 0}}) {
        // A count over the limit plays MAX_PARTICLES, and a negative one plays none. Stop clears
        // the burst before the next count is tried.
        fx->count = count;
        fx->Play();
        EXPECT_EQ(fx->ParticleCount(), static_cast<std::size_t>(played)) << count;
        fx->Stop();
    }
}

// Every widget is made by name, and its layout fields take their JSON form.
TEST(WidgetRegistry, LayoutsCanSetEveryWidgetField) {
    struct Case {
        const char* cls;
        const char* field;
        nlohmann::json value;
    };
    // Each row is a class name, a field name and a value in the form a layout would write it:
    // enums as names, colours as hex strings, vectors and lists as arrays.
    const Case cases[] = {
        {"Canvas", "sortingOrder", 10},
        {"Image", "color", "#ff000080"},
        {"Image", "raycastTarget", false},
        {"Image", "picture", "illust/stage/s1"},
        {"Image", "preserveAspect", true},
        {"Image", "type", "Filled"},
        {"Image", "fillMethod", "Vertical"},
        {"Image", "fillOrigin", 1},
        {"Image", "fillAmount", 0.5},
        {"Image", "effectAmount", 1},
        {"RawImage", "texture", "image/banner"},
        {"RawImage", "uvSize", {0.5, 0.5}},
        {"Text", "text", "謎"},
        {"Text", "fontSize", 48},
        {"Text", "font", "IPAGothic"},
        {"Text", "fontStyle", "Bold"},
        {"Text", "alignment", "MiddleCenter"},
        {"Text", "lineSpacing", 1.2},
        {"Text", "horizontalOverflow", "Overflow"},
        {"Text", "verticalOverflow", "Truncate"},
        {"Button", "interactable", false},
        {"Button", "pressedColor", "#808080"},
        {"Slider", "maxValue", 60},
        {"Slider", "direction", "BottomToTop"},
        {"ScrollView", "horizontal", false},
        {"ScrollView", "movementType", "Clamped"},
        {"ScrollView", "scrollSensitivity", 80},
        {"CanvasGroup", "alpha", 0.5},
        {"CanvasGroup", "blocksRaycasts", false},
        {"ParticleEmitter", "colors", {"#ff0000", "#00ff00"}},
        {"ParticleEmitter", "gravity", 900},
    };
    const auto& registry = engine::ComponentRegistry::Get();
    for (const Case& c : cases) {
        auto component = registry.Create(c.cls);
        // An assertion that ends the test, because the component is dereferenced right after it.
        ASSERT_NE(component, nullptr) << c.cls;
        engine::FieldContext context;
        // SetField reports problems as text, so an empty string means that the value was accepted.
        EXPECT_EQ(registry.SetField(*component, c.field, c.value, context), "") << c.cls << "." << c.field;
    }
    // RectMask has no row in the table, so its creation by name is checked separately.
    EXPECT_NE(registry.Create("RectMask"), nullptr);
    auto text = registry.Create("Text");
    engine::FieldContext context;
    EXPECT_NE(registry.SetField(*text, "alignment", "Middle", context), "") << "unknown anchors are refused";
}

} // namespace
