/*
 * Turns JSON layouts and prefabs into detached node trees and compares the trees, or the exact
 * error texts, with what is expected. The component classes at the top are registered by name,
 * which is how a layout reaches their fields and methods. The fixture's loader reads from the
 * bundled fixture folder; tests that need changing, hostile or linked files write them to a
 * temporary folder and use a loader of their own. A failed load returns null and leaves its reason
 * in LastError, so that has to be read before the next load on the same loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/HostileJson.h"
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using nlohmann::json;

// A layout writes a mode by name, and the EnumNames specialization below turns the name into a
// value.
enum class LayoutMode { Horizontal, Vertical };

// One counter shared by the Awake of both component classes. The fixture does not reset it, so a
// test that counts sets it to zero first.
int& Awakened() {
    static int count = 0;
    return count;
}

// Has a field of each kind the tests load: text, integer, enum, colour, node reference, list of
// references and method binding.
class LayoutWidget : public engine::Component {
public:
    std::string label;
    int count = 0;
    LayoutMode mode = LayoutMode::Horizontal;
    engine::Color tint;
    // Written in a layout as a node path and resolved to a node of the loaded tree. It does not
    // own that node.
    engine::WeakRef<Node> partner;
    std::vector<engine::WeakRef<Node>> targets;
    engine::MethodBinding onTap;
    int tapped = 0;

    void Awake() override { ++Awakened(); }
    // The int parameter is what makes a binding with "arg": "x" fail with the message that Tap
    // takes an integer.
    void Tap(int n) { tapped = n; }
};

class LayoutPlayScreen : public engine::Component {
public:
    std::string title;
    // Keeps the stages in call order, so a test can tell a single call with 2 from a missing or
    // repeated one.
    std::vector<int> begun;
    void Awake() override { ++Awakened(); }
    void Begin(int stage) { begun.push_back(stage); }
};

/// An edition's screen that the layout puts where the game looks for LayoutPlayScreen.
class LayoutQuizScreen : public LayoutPlayScreen {};

} // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses the template's own. It also has to precede the registration of LayoutWidget, which
// uses the enum as a field.
template <> struct engine::EnumNames<LayoutMode> {
    static std::vector<std::pair<std::string, LayoutMode>> Get() {
        return {{"Horizontal", LayoutMode::Horizontal}, {"Vertical", LayoutMode::Vertical}};
    }
};

// The strings are the keys that layouts and error texts use. Renaming one here means changing the
// fixture files and the expected errors too.
COMPONENT_CLASS(LayoutWidget, b) {
    b.Field("label", &LayoutWidget::label)
        .Field("count", &LayoutWidget::count)
        .Field("mode", &LayoutWidget::mode)
        .Field("tint", &LayoutWidget::tint)
        .Field("partner", &LayoutWidget::partner)
        .Field("targets", &LayoutWidget::targets)
        .Field("onTap", &LayoutWidget::onTap)
        .Method("Tap", &LayoutWidget::Tap);
}
COMPONENT_CLASS(LayoutPlayScreen, b) {
    b.Field("title", &LayoutPlayScreen::title).Method("Begin", &LayoutPlayScreen::Begin);
}
// Names the class whose registered title and Begin this one takes on, so a binding written for
// LayoutPlayScreen also works on the quiz screen.
COMPONENT_CLASS(LayoutQuizScreen, b) { b.Base("LayoutPlayScreen"); }

namespace {

const std::filesystem::path BUNDLED = std::filesystem::path(MYSTERY_FIXTURES) / "layouts/bundled";
// Laid out like the bundled folder, so a prefab has the same relative path in both and the search
// order decides which file is used.
const std::filesystem::path OVERLAY = std::filesystem::path(MYSTERY_FIXTURES) / "layouts/overlay";

class LayoutTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so neither cached prefabs nor the last error
    // carry over from one test to the next.
    engine::LayoutLoader loader{{BUNDLED}};

    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
    // Gives null both when the path leads nowhere and when the node there has no LayoutWidget.
    static LayoutWidget* Widget(Node* root, const std::string& path) {
        Node* node = root->Find(path);
        return node ? node->GetComponent<LayoutWidget>() : nullptr;
    }
};

// The expected values mirror screen.json and the prefabs it names, so an edit to those fixtures
// has to be followed here.
TEST_F(LayoutTest, AScreenFileBecomesADetachedTreeWithItsPrefabsOverridesAndReferences) {
    // The caller owns the tree. The raw pointers taken from it below are good only while canvas
    // holds it.
    std::unique_ptr<Node> canvas = loader.Load(BUNDLED / "layouts/screen.json");
    ASSERT_NE(canvas, nullptr) << loader.LastError();
    EXPECT_EQ(loader.LastError(), "");
    EXPECT_EQ(canvas->Name(), "Canvas");
    EXPECT_EQ(canvas->Size(), (engine::Vec2{750, 1334}));

    // The alias puts the quiz screen where the game looks for the play screen.
    auto* screen = dynamic_cast<LayoutQuizScreen*>(canvas->GetComponent("LayoutPlayScreen"));
    // The lookup uses the play screen's name and the cast asks for the subclass, so a plain
    // LayoutPlayScreen would give null and stop the test.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title, "クイズ");

    // The prefab instance: its name, rect keys and component fields overridden, the rest kept.
    Node* start = canvas->Find("TopLayer/btn_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Rect().anchorMin, (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(start->Rect().anchoredPosition, (engine::Vec2{0, 120}));
    EXPECT_EQ(start->Rect().sizeDelta, (engine::Vec2{200, 80}));
    LayoutWidget* startWidget = Widget(canvas.get(), "TopLayer/btn_start");
    ASSERT_NE(startWidget, nullptr);
    EXPECT_EQ(start->Components().size(), 1u) << "the override set fields on the prefab's component";
    EXPECT_EQ(startWidget->label, "スタート");
    EXPECT_EQ(startWidget->count, 1);
    EXPECT_EQ(startWidget->partner.Get(), start->Find("label")) << "a prefab's reference points into its instance";
    EXPECT_FALSE(start->Find("label")->ActiveSelf());
    EXPECT_EQ(Widget(canvas.get(), "TopLayer/btn_start/label")->label, "ok");
    EXPECT_NE(start->Find("icon"), nullptr);
    // This reference leaves glow's own subtree and reaches its sibling, still inside the same
    // button.
    EXPECT_EQ(Widget(canvas.get(), "TopLayer/btn_start/glow")->partner.Get(), start->Find("label"));

    Node* help = canvas->Find("TopLayer/btn_help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Widget(canvas.get(), "TopLayer/btn_help")->label, "OK");
    // Must be this button's own label; a reference shared between instances would lead to the one
    // under btn_start.
    EXPECT_EQ(Widget(canvas.get(), "TopLayer/btn_help")->partner.Get(), help->Find("label"));
    // The label under btn_start was switched off, and that must not spread to this button.
    EXPECT_TRUE(help->Find("label")->ActiveSelf());
    ASSERT_NE(canvas->Find("TopLayer/Badge"), nullptr) << "an unnamed instance keeps the prefab root's name";
    EXPECT_EQ(canvas->Find("TopLayer/Badge")->Rect().anchorMin, (engine::Vec2{1, 1}));

    Node* footer = canvas->Find("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->ActiveSelf());
    const engine::RectTransform& rect = footer->Rect();
    // Anchors are fractions of the parent with y pointing up, so (0, 1) for both is the top-left
    // corner.
    EXPECT_EQ(rect.anchorMin, (engine::Vec2{0, 1}));
    EXPECT_EQ(rect.anchorMax, (engine::Vec2{0, 1}));
    EXPECT_EQ(rect.pivot, (engine::Vec2{0, 0})) << "explicit keys override the preset";
    EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{10, -20}));
    EXPECT_EQ(rect.sizeDelta, (engine::Vec2{200, 40}));
    EXPECT_EQ(rect.localScale, (engine::Vec3{2, 3, 1}));
    EXPECT_EQ(rect.localRotationZ, 45);
    EXPECT_EQ(rect.localZ, 1.5f);
    LayoutWidget* footerWidget = Widget(canvas.get(), "Footer");
    // Separate from the node's inactive state above. A disabled component on an active node would
    // still get Awake, so it is the inactive node that keeps Footer out of the count in the next
    // test.
    EXPECT_FALSE(footerWidget->Enabled());
    EXPECT_EQ(footerWidget->mode, LayoutMode::Vertical);
    EXPECT_EQ(footerWidget->tint, (engine::Color{1, 0, 0, 1}));
    // Stops the test before the two indexed reads if the list came out shorter.
    ASSERT_EQ(footerWidget->targets.size(), 2u);
    EXPECT_EQ(footerWidget->targets[0].Get(), start);
    EXPECT_EQ(footerWidget->targets[1].Get(), help) << "a path may start with the root's name";

    // The binding's empty target stands for the root, where the quiz screen sits. Invoking it
    // calls Begin with the stored argument 2.
    startWidget->onTap.Invoke();
    EXPECT_EQ(screen->begun, std::vector<int>{2});

    // Written back, references read as the layout would write them.
    const auto* info = engine::ComponentRegistry::Get().Find("LayoutWidget");
    // The getter turns the node pointer back into a path from the root of the whole tree, so a
    // reference that points inside the button reads with TopLayer/btn_start in front.
    EXPECT_EQ(info->FindField("partner")->get(*startWidget), "TopLayer/btn_start/label");
    EXPECT_EQ(info->FindField("onTap")->get(*startWidget),
              json::parse(R"({"target": "", "component": "LayoutPlayScreen", "method": "Begin", "arg": 2})"));
}

TEST_F(LayoutTest, TheLoadedTreeAwakensOnlyWhenItJoinsTheLiveTree) {
    std::unique_ptr<Node> canvas = loader.Load(BUNDLED / "layouts/screen.json");
    ASSERT_NE(canvas, nullptr) << loader.LastError();
    // Reset after loading, so the count covers just what follows. Making the world live adds
    // nothing while canvas is still outside it; the count rises when AddChild joins the two.
    Awakened() = 0;
    EXPECT_FALSE(canvas->IsLive());
    Node world("World");
    world.MakeWorldRoot();
    EXPECT_EQ(Awakened(), 0);
    // Ownership moves to the world here, so canvas is null afterwards.
    world.AddChild(std::move(canvas));
    // The screen, btn_start and its glow, btn_help and its label; btn_start's label and Footer are inactive.
    EXPECT_EQ(Awakened(), 5);
}

TEST_F(LayoutTest, PrefabsComeFromTheFirstSearchFolderThatHasThem) {
    // The order of the folders is their priority: the overlay is asked first and the bundled
    // folder second.
    engine::LayoutLoader layered({OVERLAY, BUNDLED});
    std::unique_ptr<Node> canvas = layered.Load(BUNDLED / "layouts/screen.json");
    ASSERT_NE(canvas, nullptr) << layered.LastError();
    EXPECT_EQ(Widget(canvas.get(), "TopLayer/btn_help")->label, "overlay");
    // An overlay prefab takes the place of the bundled file as a whole. Children are not merged,
    // so the icon does not come through from below.
    EXPECT_EQ(canvas->Find("TopLayer/btn_help/icon"), nullptr);
    EXPECT_NE(canvas->Find("TopLayer/Badge"), nullptr) << "what the overlay lacks comes from the bundled folder";
}

TEST_F(LayoutTest, EachPrefabInstanceIsFreshAndTheParsedFileIsCached) {
    enginetest::TempDir dir;
    // This first version has a child and a reference to it. The rewrite further down drops both,
    // so an instance shows which version it was built from.
    dir.Write("prefabs/Tmp.json", R"({"name": "Tmp", "components": [{"class": "LayoutWidget", "label": "one",
                                      "partner": "child"}], "children": [{"name": "child"}]})");
    engine::LayoutLoader temp({dir.Path()});
    std::unique_ptr<Node> first = temp.LoadPrefab("prefabs/Tmp");
    ASSERT_NE(first, nullptr) << temp.LastError();
    // Changes the file behind the loader's back. The next LoadPrefab must still build from the
    // text parsed the first time.
    dir.Write("prefabs/Tmp.json", R"({"name": "Tmp", "components": [{"class": "LayoutWidget", "label": "two"}]})");
    std::unique_ptr<Node> second = temp.LoadPrefab("prefabs/Tmp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<LayoutWidget>()->label, "one") << "the file is read once";
    // What is cached is the parsed file, not the nodes: the two instances have a child each, and
    // each reference leads to its own.
    EXPECT_EQ(second->GetComponent<LayoutWidget>()->partner.Get(), second->Find("child"));
    EXPECT_EQ(first->GetComponent<LayoutWidget>()->partner.Get(), first->Find("child"));

    // Without this the third load would still say "one".
    temp.ClearCache();
    std::unique_ptr<Node> third = temp.LoadPrefab("prefabs/Tmp");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetComponent<LayoutWidget>()->label, "two");
}

TEST_F(LayoutTest, ErrorsNameTheFileAndTheNodePath) {
    // A missing prefab's message lists the folders searched, which for the fixture's loader is
    // this one.
    const std::string bundled = BUNDLED.string();
    // A layout given as text, with the whole error expected for it; the name goes into the trace
    // of a failing case.
    struct Case {
        const char* name;
        std::string layout;
        std::string error;
    };
    // An error reads as file, node path, then problem. A node whose name is bad cannot be part of
    // a path, so "a/b" is reported at its parent Canvas, and a bad root as (root). A problem
    // inside a prefab names the prefab's file and node first, then the place that included it:
    // BadField/inner comes first and t.json: Canvas/BadField follows in brackets.
    const std::vector<Case> cases = {
        {"unknown class",
         R"({"name": "Canvas", "children": [{"name": "btn_start", "components": [{"class": "Foo"}]}]})",
         R"(t.json: Canvas/btn_start: unknown component class "Foo")"},
        {"unknown field", R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "colour": 1}]})",
         R"(t.json: Canvas: unknown field "colour" of LayoutWidget)"},
        {"wrong type", R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "count": "3"}]})",
         R"(t.json: Canvas: field "count" of LayoutWidget: expected an integer)"},
        {"unknown enum name", R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "mode": "Diagonal"}]})",
         R"(t.json: Canvas: field "mode" of LayoutWidget: unknown value "Diagonal")"},
        {"missing node reference",
         R"({"name": "Canvas", "children": [{"name": "a", "components": [{"class": "LayoutWidget", "partner": "b"}]}]})",
         R"(t.json: Canvas/a: field "partner" of LayoutWidget: no node at "b")"},
        {"missing node in a list",
         R"({"name": "Canvas", "children": [{"name": "a"}], "components": [{"class": "LayoutWidget", "targets": ["a", "nope"]}]})",
         R"(t.json: Canvas: field "targets" of LayoutWidget: no node at "nope")"},
        {"unknown method",
         R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "onTap": {"target": "", "component": "LayoutWidget", "method": "Fly"}}]})",
         R"(t.json: Canvas: field "onTap" of LayoutWidget: unknown method "Fly" of LayoutWidget)"},
        {"method argument of the wrong kind",
         R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "onTap": {"target": "", "component": "LayoutWidget", "method": "Tap", "arg": "x"}}]})",
         R"(t.json: Canvas: field "onTap" of LayoutWidget: method "Tap" of LayoutWidget takes an integer "arg")"},
        {"method on an unknown class",
         R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "onTap": {"target": "", "component": "Ghost", "method": "Tap"}}]})",
         R"(t.json: Canvas: field "onTap" of LayoutWidget: unknown component class "Ghost")"},
        {"method target missing",
         R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "onTap": {"target": "ghost", "component": "LayoutWidget", "method": "Tap", "arg": 1}}]})",
         R"(t.json: Canvas: field "onTap" of LayoutWidget: no node at "ghost")"},
        {"unknown node key", R"({"name": "Canvas", "children": [{"name": "a", "childs": []}]})",
         R"(t.json: Canvas/a: unknown node key "childs")"},
        {"unknown anchor preset", R"({"name": "Canvas", "rect": {"anchor": "middle"}})",
         R"(t.json: Canvas: rect "anchor": unknown preset "middle")"},
        {"bad rect value", R"({"name": "Canvas", "rect": {"pos": [1]}})",
         R"(t.json: Canvas: rect "pos": expected [x, y])"},
        {"bad scale", R"({"name": "Canvas", "rect": {"scale": 2}})",
         R"(t.json: Canvas: rect "scale": expected [x, y] or [x, y, z])"},
        {"unknown rect key", R"({"name": "Canvas", "rect": {"width": 3}})",
         R"(t.json: Canvas: unknown rect key "width")"},
        {"name not a string", R"({"name": 3})", R"(t.json: (root): "name" must be a non-empty string without '/')"},
        {"name with a slash", R"({"name": "Canvas", "children": [{"name": "a/b"}]})",
         R"(t.json: Canvas: "name" must be a non-empty string without '/')"},
        {"active not a boolean", R"({"name": "Canvas", "active": "yes"})",
         R"(t.json: Canvas: "active" must be true or false)"},
        {"children not a list", R"({"name": "Canvas", "children": {}})",
         R"(t.json: Canvas: "children" must be a list)"},
        {"child not an object", R"({"name": "Canvas", "children": [3]})",
         R"(t.json: Canvas: child 0 is not a node object)"},
        {"component without class", R"({"name": "Canvas", "components": [{"label": "x"}]})",
         R"(t.json: Canvas: a component needs a "class")"},
        {"enabled not a boolean", R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "enabled": 1}]})",
         R"(t.json: Canvas: LayoutWidget "enabled" must be true or false)"},
        {"alias of an unknown class", R"({"aliases": {"LayoutNothing": "Missing"}, "root": {"name": "Canvas"}})",
         R"(t.json: alias "LayoutNothing": unknown component class "Missing")"},
        {"unknown key beside root", R"({"version": 2, "root": {"name": "Canvas"}})",
         R"(t.json: unknown key "version" beside "root")"},
        {"root not a node", R"([1, 2])", R"(t.json: expected a node object)"},
        {"prefab path leaving the folder", R"({"name": "Canvas", "children": [{"name": "x", "prefab": "../secret"}]})",
         R"(t.json: Canvas/x: unsafe prefab path "../secret" (it must stay inside the asset folders))"},
        {"prefab path climbing inside",
         R"({"name": "Canvas", "children": [{"name": "x", "prefab": "prefabs/../../x"}]})",
         R"(t.json: Canvas/x: unsafe prefab path "prefabs/../../x" (it must stay inside the asset folders))"},
        {"absolute prefab path", R"({"name": "Canvas", "children": [{"name": "x", "prefab": "/etc/passwd"}]})",
         R"(t.json: Canvas/x: unsafe prefab path "/etc/passwd" (it must stay inside the asset folders))"},
        {"backslash in a prefab path",
         R"({"name": "Canvas", "children": [{"name": "x", "prefab": "prefabs\\Button"}]})",
         R"(t.json: Canvas/x: unsafe prefab path "prefabs\Button" (it must stay inside the asset folders))"},
        {"missing prefab", R"({"name": "Canvas", "children": [{"prefab": "prefabs/Nope"}]})",
         "t.json: Canvas/Nope: no prefab \"prefabs/Nope\" in " + bundled},
        {"error inside a prefab", R"({"name": "Canvas", "children": [{"prefab": "prefabs/BadField"}]})",
         (BUNDLED / "prefabs/BadField.json").string() +
             R"(: BadField/inner: unknown field "colour" of LayoutWidget (included at t.json: Canvas/BadField))"},
        {"malformed prefab", R"({"name": "Canvas", "children": [{"name": "m", "prefab": "prefabs/Malformed"}]})",
         (BUNDLED / "prefabs/Malformed.json").string() +
             ": malformed JSON: parse error at line 2, column 1: syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal (included at t.json: Canvas/m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits the log search to lines added by this case, so a line from an earlier one cannot
        // satisfy it.
        const std::size_t from = engine::Log::Count();
        // The text must be valid JSON, as json::parse throws otherwise. Broken syntax therefore
        // comes in through prefab files here and is also tested with whole files below. The name
        // "t.json" is just the label that errors start with.
        EXPECT_EQ(loader.LoadFromJson(json::parse(c.layout), "t.json"), nullptr);
        EXPECT_EQ(loader.LastError(), c.error);
        EXPECT_TRUE(engine::Log::Contains(c.error, from)) << "the error is logged too";
    }
}

TEST_F(LayoutTest, FileErrorsNameTheFile) {
    const std::filesystem::path malformed = BUNDLED / "layouts/malformed.json";
    EXPECT_EQ(loader.Load(malformed), nullptr);
    // The line and column are a position in the fixture file, and the wording after them is the
    // JSON library's. Reformatting malformed.json changes the expected text.
    EXPECT_EQ(loader.LastError(), malformed.string() +
                                      ": malformed JSON: parse error at line 3, column 30: syntax error while parsing "
                                      "value - unexpected ']'; expected '[', '{', or a literal");

    const std::filesystem::path missing = BUNDLED / "layouts/missing.json";
    EXPECT_EQ(loader.Load(missing), nullptr);
    EXPECT_EQ(loader.LastError(), missing.string() + ": cannot read the file");
}

TEST_F(LayoutTest, APrefabThatIncludesItselfIsACycleNotARecursion) {
    const std::string cycleB = (BUNDLED / "prefabs/CycleB.json").string();
    const std::string cycleA = (BUNDLED / "prefabs/CycleA.json").string();
    EXPECT_EQ(loader.Load(BUNDLED / "layouts/cycle.json"), nullptr);
    // The layout includes CycleA, which includes CycleB, which asks for CycleA again. The error is
    // raised at that third step, so CycleB's file and node come first, and the two including
    // places follow from the inside out.
    EXPECT_EQ(loader.LastError(),
              cycleB + ": CycleB/CycleA: prefab cycle: prefabs/CycleA -> prefabs/CycleB -> prefabs/CycleA" +
                  " (included at " + cycleA + ": CycleA/CycleB) (included at " +
                  (BUNDLED / "layouts/cycle.json").string() + ": Canvas/CycleA)");

    // Loaded as a file of its own, a prefab that names itself is caught at once.
    const std::filesystem::path self = BUNDLED / "prefabs/SelfLoop.json";
    EXPECT_EQ(loader.Load(self), nullptr);
    // The chain starts with a file path and ends with a prefab name, yet the two count as the same
    // thing. A check that compared the spelling alone would go round once more before noticing.
    EXPECT_EQ(loader.LastError(),
              self.string() + ": SelfLoop/again: prefab cycle: " + self.string() + " -> prefabs/SelfLoop");
    EXPECT_EQ(loader.LoadPrefab("prefabs/SelfLoop"), nullptr);
    // No file included the first prefab, so the outermost place is the LoadPrefab request itself.
    EXPECT_EQ(loader.LastError(), self.string() + ": SelfLoop/again: prefab cycle: prefabs/SelfLoop -> "
                                                  "prefabs/SelfLoop (included at prefab \"prefabs/SelfLoop\")");
}

TEST_F(LayoutTest, NodesNestedTooDeeplyAreAnErrorNotACrash) {
    // The tree is built from the inside out: the leaf is wrapped 150 times, which makes 151 levels
    // against a limit of 100.
    json node = {{"name", "leaf"}};
    for (int i = 0; i < 150; ++i)
        node = {{"name", "n"}, {"children", json::array({node})}};
    EXPECT_EQ(loader.LoadFromJson(node, "deep.json"), nullptr);
    EXPECT_NE(loader.LastError().find("nodes nested deeper than 100"), std::string::npos) << loader.LastError();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the error begins with this text. The tests below use the same idiom.
    EXPECT_EQ(loader.LastError().rfind("deep.json: n/n/n/", 0), 0u);
}

TEST_F(LayoutTest, HostileFilesAreMalformedLayoutsAndPrefabsNeverACrash) {
    enginetest::TempDir dir;
    engine::LayoutLoader temp({dir.Path()});
    // Each text is tried twice, as a layout file and as a prefab, because the two are reached
    // through different calls.
    for (const enginetest::HostileJson& c : enginetest::HostileJsonTexts()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path layout = dir.Write("layouts/hostile.json", c.text);
        EXPECT_EQ(temp.Load(layout), nullptr);
        EXPECT_EQ(temp.LastError().rfind(layout.string() + ": malformed JSON: ", 0), 0u) << temp.LastError();

        const std::filesystem::path prefab = dir.Write("prefabs/Hostile.json", c.text);
        // The prefab keeps the same path in every round and parsed files are cached, so the cache
        // is emptied to make this round read the new text.
        temp.ClearCache();
        EXPECT_EQ(temp.LoadPrefab("prefabs/Hostile"), nullptr);
        EXPECT_EQ(temp.LastError().rfind(prefab.string() + ": malformed JSON: ", 0), 0u) << temp.LastError();
    }
    // A field value deep enough to hurt, in an otherwise fine file.
    std::string deepValue = std::string(300, '[') + std::string(300, ']');
    const std::filesystem::path deep =
        dir.Write("layouts/deep.json",
                  R"({"name": "Canvas", "components": [{"class": "LayoutWidget", "targets": )" + deepValue + "}]}");
    EXPECT_EQ(temp.Load(deep), nullptr);
    EXPECT_EQ(temp.LastError(), deep.string() + ": malformed JSON: nesting deeper than 216 levels");
}

TEST_F(LayoutTest, PrefabsThatIncludeEachOtherManyTimesStopAtTheNodeCap) {
    // Six files, each including the next ten times: a million nodes from a few hundred bytes.
    enginetest::TempDir dir;
    // The innermost file has no children, which ends the chain of includes.
    dir.Write("prefabs/Fan6.json", R"({"name": "leaf"})");
    // Goes from Fan5 to Fan0, and the file at each level asks for the next one up: Fan5 includes
    // Fan6 ten times, Fan4 includes Fan5 ten times, and so on.
    for (int level = 5; level >= 0; --level) {
        json children = json::array();
        // The ten includes get the names c0 to c9, so they can be told apart in a path.
        for (int i = 0; i < 10; ++i)
            children.push_back(
                {{"name", "c" + std::to_string(i)}, {"prefab", "prefabs/Fan" + std::to_string(level + 1)}});
        dir.Write("prefabs/Fan" + std::to_string(level) + ".json",
                  json({{"name", "fan" + std::to_string(level)}, {"children", children}}).dump());
    }
    const std::filesystem::path layout = dir.Write("layouts/fan.json", R"({"name": "Canvas", "children": [
        {"name": "TopLayer", "children": [{"prefab": "prefabs/Fan0"}]}]})");
    engine::LayoutLoader temp({dir.Path()});
    EXPECT_EQ(temp.Load(layout), nullptr);
    // A reference, not a copy, so it follows whatever the loader reports later. The checks that
    // use it come before the next load.
    const std::string& error = temp.LastError();
    EXPECT_NE(error.find(": the layout makes more than 10000 nodes"), std::string::npos) << error;
    // Where it stopped: the innermost file and node, then every file and node that included it, out to the layout.
    EXPECT_EQ(error.rfind((dir / "prefabs/Fan").string(), 0), 0u) << error;
    // The include gives no name, so the error path takes Fan0 from the prefab's path. In a
    // finished tree such a node has the name its file gives the root, which is why the search
    // below asks for fan3 in lower case.
    EXPECT_NE(error.find("(included at " + layout.string() + ": Canvas/TopLayer/Fan0)"), std::string::npos) << error;

    // The same files nested less deeply are a layout like any other.
    dir.Write("layouts/small.json", R"({"name": "Canvas", "children": [{"prefab": "prefabs/Fan3"}]})");
    // Fan3 makes 1 + 10 + 100 + 1000 = 1111 nodes, and with Canvas 1112, well under the cap of
    // 10000.
    std::unique_ptr<Node> small = temp.Load(dir / "layouts/small.json");
    ASSERT_NE(small, nullptr) << temp.LastError();
    EXPECT_NE(small->Find("fan3/c9/c9/c9"), nullptr);
}

TEST_F(LayoutTest, APrefabThatLinksOutOfItsFolderIsNotFoundThere) {
    enginetest::TempDir dir;
    dir.Write("outside/Secret.json", R"({"name": "secret"})");
    dir.Write("bundled/prefabs/Button.json", R"({"name": "bundled"})");
    dir.Write("bundled/prefabs/Real.json", R"({"name": "real"})");
    // create_symlink does not make missing parent folders, so the overlay's prefab folder has to
    // exist first.
    std::filesystem::create_directories(dir / "overlay/prefabs");
    // The first argument is what the link points to, the second is the link. This one sits in the
    // folder searched first and has the name of a real bundled prefab.
    std::filesystem::create_symlink(dir / "outside/Secret.json", dir / "overlay/prefabs/Button.json");
    std::filesystem::create_symlink(dir / "outside/Secret.json", dir / "bundled/prefabs/Secret.json");
    // A relative target is resolved from the folder that holds the link, so this one leads to
    // Real.json beside it.
    std::filesystem::create_symlink("Real.json", dir / "bundled/prefabs/Alias.json");
    // Here the folder is the link and the file inside it is an ordinary one, so a check of the
    // last path part alone would not notice.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "bundled/prefabs/elsewhere");
    engine::LayoutLoader temp({dir / "overlay", dir / "bundled"});

    std::unique_ptr<Node> button = temp.LoadPrefab("prefabs/Button");
    ASSERT_NE(button, nullptr) << temp.LastError();
    EXPECT_EQ(button->Name(), "bundled") << "the overlay's link out is skipped";
    // The link is skipped but leaves a trace: the log names the refused file, though the load as a
    // whole succeeds.
    EXPECT_TRUE(engine::Log::Contains("refused asset " + (dir / "overlay/prefabs/Button.json").string()));

    // One path leaves through a linked file and the other through a linked folder. Both are
    // reported as if no such prefab existed.
    for (const char* prefab : {"prefabs/Secret", "prefabs/elsewhere/Secret"}) {
        SCOPED_TRACE(prefab);
        EXPECT_EQ(temp.LoadPrefab(prefab), nullptr);
        EXPECT_NE(temp.LastError().find(std::string("no prefab \"") + prefab + "\""), std::string::npos)
            << temp.LastError();
    }
    std::unique_ptr<Node> alias = temp.LoadPrefab("prefabs/Alias");
    ASSERT_NE(alias, nullptr) << "a link that stays inside its folder is fine: " << temp.LastError();
    // The name comes from the root node in the file the link leads to, not from the prefab path.
    EXPECT_EQ(alias->Name(), "real");
}

} // namespace
