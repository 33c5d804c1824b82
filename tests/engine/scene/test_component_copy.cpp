// Template copies are made from the fields each class registered: every layout setting comes along,
// run state and code-made connections stay with the original.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCopyCheck.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"

namespace {

using engine::Node;
using nlohmann::json;

// Together with CopyDerived this gives the copy a class with a registered base, one field on each
// level, and one member that is not registered.
class CopyBase : public engine::Component {
public:
    std::string title;
    int runs = 0; // run state: not a field
};

class CopyDerived : public CopyBase {
public:
    float speed = 0;
};

} // namespace

// Registration alone decides what a copy carries over: title is listed, runs is not. A field added
// to either class needs its own entry here and a non-default value in EVERY_FIELD.
COMPONENT_CLASS(CopyBase, b) { b.Field("title", &CopyBase::title); }
// Naming the base links the two field lists. ExpectEveryFieldCopied follows that link, so title is
// checked on a CopyDerived as well.
COMPONENT_CLASS(CopyDerived, b) { b.Base("CopyBase").Field("speed", &CopyDerived::speed); }

namespace {

// Every field of every class below set to something other than its default.
const char* const EVERY_FIELD = R"({
  "name": "Root",
  "children": [
    {"name": "target"},
    {"name": "fill"},
    {"name": "handle"},
    {"name": "content"},
    {"name": "widgets", "components": [
      {"class": "Image", "enabled": false, "color": "#ff000080", "raycastTarget": false, "picture": "image/a",
       "preserveAspect": true, "type": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.5,
       "effectAmount": 0.25},
      {"class": "Text", "color": "#00ff00", "raycastTarget": false, "text": "謎", "fontSize": 12, "font": "Serif",
       "fontStyle": "Bold", "alignment": "LowerRight", "lineSpacing": 1.5, "horizontalOverflow": "Overflow",
       "verticalOverflow": "Truncate"},
      {"class": "RawImage", "color": "#0000ff", "raycastTarget": false, "texture": "image/b",
       "uvPosition": [0.25, 0.5], "uvSize": [0.5, 0.25]},
      {"class": "Button", "interactable": false, "targetGraphic": "target", "normalColor": "#101010",
       "pressedColor": "#202020", "disabledColor": "#303030", "highlightedColor": "#404040",
       "onClick": [{"target": "widgets", "component": "ParticleEmitter", "method": "Play"}]},
      {"class": "Slider", "value": 3, "minValue": 1, "maxValue": 9, "wholeNumbers": true, "interactable": false,
       "direction": "TopToBottom", "fillRect": "fill", "handleRect": "handle"},
      {"class": "ScrollView", "content": "content", "viewport": "target", "horizontal": false, "vertical": false,
       "movementType": "Clamped", "elasticity": 0.5, "inertia": false, "decelerationRate": 0.5,
       "scrollSensitivity": 10},
      {"class": "ParticleEmitter", "color": "#404040", "raycastTarget": true, "count": 3, "lifetime": 1,
       "startSpeed": 10, "speedVariation": 0.1, "angle": 45, "spread": 10, "gravity": 5, "size": [1, 2],
       "spin": 1, "colors": ["#ff0000"], "playOnAwake": true, "seed": 4},
      {"class": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
       "ignoreParentGroups": true},
      {"class": "Canvas", "sortingOrder": 3},
      {"class": "AudioSource", "clip": "se/tap", "loop": true, "volume": 0.5},
      {"class": "CopyDerived", "title": "inherited", "speed": 2}
    ]}
  ]
})";

class ComponentCopy : public ::testing::Test {
protected:
    // Has to be declared before original: members are initialised in this order, and the next one
    // already calls the loader.
    engine::LayoutLoader loader;
    std::unique_ptr<Node> original = loader.LoadFromJson(json::parse(EVERY_FIELD), "every_field.json");

    // Loading happens while the fixture is constructed, and a null result is caught here, because
    // a fatal failure in SetUp keeps the test body from running on a missing tree.
    void SetUp() override { ASSERT_NE(original, nullptr) << loader.LastError(); }
};

TEST_F(ComponentCopy, ACopyKeepsEveryLayoutField) {
    const std::unique_ptr<Node> copy = original->Clone();
    enginetest::ExpectEveryFieldCopied(*original, *copy);

    auto* button = copy->Find("widgets")->GetComponent<engine::Button>();
    // The field comparison above cannot tell which tree a reference leads into: it finds both
    // sides equal although their nodes differ. Comparing against the node found in the copy
    // settles it.
    EXPECT_EQ(button->targetGraphic.Get(), copy->Find("target")) << "references point into the copy";
    // Uses at(), so an onClick list that was not copied throws instead of reading past its end.
    EXPECT_EQ(button->onClick.at(0).target.Get(), copy->Find("widgets"));
    EXPECT_EQ(copy->Find("widgets")->GetComponent<engine::ScrollView>()->content.Get(), copy->Find("content"));
}

TEST_F(ComponentCopy, RunStateAndCallbacksAddedInCodeStayWithTheOriginal) {
    Node* widgets = original->Find("widgets");
    int clicks = 0;
    // Nothing clicks the button in this test; the callback is there only to be counted, and clicks
    // outlives the copy that must not receive it.
    widgets->GetComponent<engine::Button>()->Clicked().Add([&clicks] { ++clicks; });
    widgets->GetComponent<engine::Slider>()->ValueChanged().Add([](float) {});
    widgets->GetComponent<engine::ParticleEmitter>()->Play();
    widgets->GetComponent<CopyDerived>()->runs = 5;

    // Cloned only after callbacks, particles and runs are in place; an earlier copy would have
    // nothing to leave behind.
    const std::unique_ptr<Node> copy = original->Clone();
    Node* copied = copy->Find("widgets");
    auto* button = copied->GetComponent<engine::Button>();
    // The copy does have the onClick entry from the layout, as the test above shows, so Count()
    // covers only callbacks added in code.
    EXPECT_EQ(button->Clicked().Count(), 0u);
    EXPECT_EQ(copied->GetComponent<engine::Slider>()->ValueChanged().Count(), 0u);
    // The layout sets playOnAwake, yet the fresh copy has no particles: cloning by itself does not
    // start the emitter.
    EXPECT_EQ(copied->GetComponent<engine::ParticleEmitter>()->ParticleCount(), 0u);
    EXPECT_EQ(copied->GetComponent<CopyDerived>()->runs, 0);
    // Play() emitted the 3 particles that "count" asks for, and making a copy must not take them
    // from the original.
    EXPECT_EQ(widgets->GetComponent<engine::ParticleEmitter>()->ParticleCount(), 3u) << "the original plays on";
}

} // namespace
