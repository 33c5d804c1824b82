/*
 * Exercises the node tree: the order of lifecycle calls, delayed destruction, copying, path
 * search, sibling order and rect geometry. In the lifecycle tests, probe components append to one
 * shared list of events. A test acts on a live world, empties the list with Take and compares it
 * with the calls expected since the last Take. Frame stands in for the game loop, updating first
 * and destroying afterwards. The search, order and geometry tests use plain detached nodes and no
 * probes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using Events = std::vector<std::string>;

// Lives as long as the process, so events would run on from one test into the next if SetUp did
// not clear them.
Events& Recorded() {
    static Events events;
    return events;
}

/// Records every lifecycle call as "<node>.<call>"; hooks let a case act from inside a callback.
class LifecycleProbe : public engine::Component {
public:
    int setting = 0;
    // The copy test points partner inside the copied subtree and outside beyond it, since the two
    // must be treated differently.
    engine::WeakRef<Node> partner;
    engine::WeakRef<Node> outside;
    engine::MethodBinding onDone;
    // Holds the value last passed to Ping; 0 means that no call has come through.
    int pinged = 0;
    // A hook runs after its own call has been recorded, so whatever it sets off appears later in
    // the list.
    std::function<void(LifecycleProbe&)> onUpdate;
    std::function<void(LifecycleProbe&)> onDisable;
    std::function<void(LifecycleProbe&)> onDestroy;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Record("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Record("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Ping(int value) { pinged = value; }

private:
    // Reads the node's name at the moment of the call, so the node must still be reachable from
    // its component even in OnDestroy.
    void Record(const char* call) { Recorded().push_back(GetNode()->Name() + "." + call); }
};

/// Holds a resource of its own, so it cannot be copied into a template instance.
class UncopyableProbe : public engine::Component {
public:
    // A unique_ptr member takes away the implicit copy constructor, which is what makes this class
    // impossible to copy.
    std::unique_ptr<int> resource = std::make_unique<int>(1);
};

} // namespace

COMPONENT_CLASS(LifecycleProbe, b) {
    b.Field("setting", &LifecycleProbe::setting)
        .Field("partner", &LifecycleProbe::partner)
        .Field("outside", &LifecycleProbe::outside)
        .Field("onDone", &LifecycleProbe::onDone)
        .Method("Ping", &LifecycleProbe::Ping);
}
// Registered without fields, so that the log can call it by its plain name.
COMPONENT_CLASS(UncopyableProbe, b) {}

namespace {

/// A live world root and the frame loop steps this file needs: the update pass, then destruction.
class NodeTest : public ::testing::Test {
protected:
    Node world{"World"};

    void SetUp() override {
        world.MakeWorldRoot();
        Recorded().clear();
    }
    // Finishes off nodes that a test marked for destruction without running another frame.
    void TearDown() override { world.FlushDestroyed(); }

    // The order matters: a node destroyed during the update pass stays in memory until that pass
    // is over.
    void Frame() {
        world.UpdateTree();
        world.FlushDestroyed();
    }
    // Swapping leaves the shared list empty, so each result covers just the calls since the one
    // before.
    static Events Take() {
        Events events;
        events.swap(Recorded());
        return events;
    }
    /// A detached node with a probe, children added under it by the caller.
    static std::unique_ptr<Node> Probed(const std::string& name, LifecycleProbe** probe = nullptr) {
        auto node = std::make_unique<Node>(name);
        auto* p = node->AddComponent<LifecycleProbe>();
        // The pointer stays good when the node is handed to a parent, because the move passes on
        // the unique_ptr and leaves the node where it is.
        if (probe) *probe = p;
        return node;
    }
};

TEST_F(NodeTest, AttachingATreeAwakensItThenOneFrameStartsEveryComponentBeforeAnyUpdate) {
    auto a = Probed("A");
    a->AddChild(Probed("B"));
    a->AddChild(Probed("C"));
    EXPECT_EQ(Take(), Events{}) << "a detached tree is a template: no lifecycle calls";

    world.AddChild(std::move(a));
    // Awake and OnEnable come as a pair for each component, parent before children, while Start
    // waits for the next frame.
    EXPECT_EQ(Take(), (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"A.Update", "B.Update", "C.Update"}));
}

TEST_F(NodeTest, StartRunsOnlyOnceTheComponentIsActiveAndEnabled) {
    // Expected events for four moments: on attaching, in the first frame, on waking and in the
    // frame after that.
    struct Case {
        const char* name;
        std::function<void(Node&, LifecycleProbe&)> before; // on the detached node
        Events onAttach, firstFrame;
        std::function<void(Node&, LifecycleProbe&)> wake;
        Events onWake, frameAfterWake;
    };
    // The two ways of being off differ. An inactive node holds back even Awake, whereas a disabled
    // component gets Awake on attaching and waits for OnEnable and Start.
    const std::vector<Case> cases = {
        {"inactive node",
         [](Node& n, LifecycleProbe&) { n.SetActive(false); },
         {},
         {},
         [](Node& n, LifecycleProbe&) { n.SetActive(true); },
         {"N.Awake", "N.OnEnable"},
         {"N.Start", "N.Update"}},
        {"disabled component",
         [](Node&, LifecycleProbe& p) { p.SetEnabled(false); },
         {"N.Awake"},
         {},
         [](Node&, LifecycleProbe& p) { p.SetEnabled(true); },
         {"N.OnEnable"},
         {"N.Start", "N.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LifecycleProbe* probe = nullptr;
        auto owned = Probed("N", &probe);
        // Taken before ownership moves to the world, since owned is null after that.
        Node* node = owned.get();
        c.before(*node, *probe);
        world.AddChild(std::move(owned));
        EXPECT_EQ(Take(), c.onAttach);
        Frame();
        EXPECT_EQ(Take(), c.firstFrame);
        c.wake(*node, *probe);
        EXPECT_EQ(Take(), c.onWake);
        Frame();
        EXPECT_EQ(Take(), c.frameAfterWake);
        // Empties the world for the next case; the last Take throws away the events of this
        // clean-up.
        node->Destroy();
        Frame();
        Take();
    }
}

TEST_F(NodeTest, EveryChangeOfHierarchyActivityEnablesOrDisablesEachComponentExactlyOnce) {
    // One change to the tree and the events it alone should cause. Steps of a case build on each
    // other.
    struct Step {
        std::function<void(Node& p, Node& c, Node& g, Node& spare)> act;
        Events expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A call is expected only where the effective state changes. Repeating SetActive(false) on P
    // gives nothing, and with C switched off, toggling P reaches neither C nor G.
    const std::vector<Case> cases = {
        {"deactivating a parent disables every descendant once",
         {{[](Node& p, Node&, Node&, Node&) { p.SetActive(false); }, {"P.OnDisable", "C.OnDisable", "G.OnDisable"}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(false); }, {}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(true); }, {"P.OnEnable", "C.OnEnable", "G.OnEnable"}}}},
        {"a child switched off on its own stays quiet while its parent toggles",
         {{[](Node&, Node& c, Node&, Node&) { c.SetActive(false); }, {"C.OnDisable", "G.OnDisable"}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(false); }, {"P.OnDisable"}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(true); }, {"P.OnEnable"}},
          {[](Node&, Node& c, Node&, Node&) { c.SetActive(true); }, {"C.OnEnable", "G.OnEnable"}}}},
        {"a disabled component ignores its node's activity",
         {{[](Node&, Node&, Node& g, Node&) { g.GetComponent<LifecycleProbe>()->SetEnabled(false); }, {"G.OnDisable"}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(false); }, {"P.OnDisable", "C.OnDisable"}},
          {[](Node& p, Node&, Node&, Node&) { p.SetActive(true); }, {"P.OnEnable", "C.OnEnable"}}}},
        {"moving a subtree under an inactive parent and back",
         {{[](Node&, Node& c, Node&, Node& spare) { c.SetParent(&spare); }, {"C.OnDisable", "G.OnDisable"}},
          {[](Node& p, Node& c, Node&, Node&) { c.SetParent(&p); }, {"C.OnEnable", "G.OnEnable"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Probed("P");
        Node* child = p->AddChild(Probed("C"));
        Node* grandchild = child->AddChild(Probed("G"));
        Node* parent = world.AddChild(std::move(p));
        Node* spare = world.CreateChild("Spare");
        // With Spare inactive, moving a subtree under it turns the subtree off although nobody
        // called SetActive on it. Spare has no probe, so it adds no events.
        spare->SetActive(false);
        // Drops the calls made while the tree was attached, so that step 0 starts from an empty
        // list.
        Take();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.steps[i].act(*parent, *child, *grandchild, *spare);
            EXPECT_EQ(Take(), c.steps[i].expected);
        }
        parent->Destroy();
        spare->Destroy();
        Frame();
        Take();
    }
}

TEST_F(NodeTest, CallbacksSeeTheWholeSubtreeAlreadySettled) {
    LifecycleProbe* probe = nullptr;
    auto p = Probed("P", &probe);
    Node* child = p->CreateChild("C");
    // Starts as true so that the test also fails if the hook does not run at all.
    bool childActiveDuringDisable = true;
    // Asks about the child from inside the parent's OnDisable. A false answer means that the whole
    // subtree was marked inactive before the first callback ran.
    probe->onDisable = [&](LifecycleProbe&) { childActiveDuringDisable = child->ActiveInHierarchy(); };
    Node* parent = world.AddChild(std::move(p));
    parent->SetActive(false);
    EXPECT_FALSE(childActiveDuringDisable);
}

TEST_F(NodeTest, ACallbackThatRemovesASiblingComponentLeavesNoDoubleCalls) {
    auto n = std::make_unique<Node>("N");
    auto* first = n->AddComponent<LifecycleProbe>();
    auto* second = n->AddComponent<LifecycleProbe>();
    // Removes the second probe while the node is still going through its components to disable
    // them.
    first->onDisable = [second](LifecycleProbe& self) { self.GetNode()->RemoveComponent(second); };
    Node* node = world.AddChild(std::move(n));
    Take();
    node->SetActive(false);
    // The first OnDisable is the first probe's own; the other two calls come from removing the
    // second. Going on with the walk must not disable the removed probe again.
    EXPECT_EQ(Take(), (Events{"N.OnDisable", "N.OnDisable", "N.OnDestroy"}));
    EXPECT_EQ(node->Components().size(), 1u);
}

TEST_F(NodeTest, TheUpdatePassSkipsWhatLeavesAndDefersWhatArrives) {
    LifecycleProbe* a = nullptr;
    auto owned = Probed("A", &a);
    Node* nodeA = world.AddChild(std::move(owned));
    Node* nodeB = world.AddChild(Probed("B"));
    Frame();
    Take();

    // A, updating first, removes B's probe and adds a new one to itself.
    a->onUpdate = [nodeB](LifecycleProbe& self) {
        // B is later in the same update pass, so its probe goes before its turn comes.
        nodeB->RemoveComponent(nodeB->GetComponent<LifecycleProbe>());
        self.GetNode()->AddComponent<LifecycleProbe>();
        // Makes the hook act once. It stays the last statement because it discards the very lambda
        // that is running, together with its captured nodeB.
        self.onUpdate = nullptr;
    };
    Frame();
    // B has no Update, as its probe was gone by then. The new probe on A awakens at once but gets
    // neither Start nor Update in this frame.
    EXPECT_EQ(Take(), (Events{"A.Update", "B.OnDisable", "B.OnDestroy", "A.Awake", "A.OnEnable"}));
    Frame();
    // A.Update appears twice because A now has two probes, and the newer one is started before
    // either updates.
    EXPECT_EQ(Take(), (Events{"A.Start", "A.Update", "A.Update"}));
    EXPECT_EQ(nodeA->Components().size(), 2u);
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrame) {
    auto p = Probed("P");
    p->AddChild(Probed("C"));
    auto dormant = Probed("D");
    dormant->SetActive(false); // never awoken: no OnDestroy
    p->AddChild(std::move(dormant));
    Node* parent = world.AddChild(std::move(p));
    Frame();
    Take();
    // Weak references let the test ask later whether the objects are gone without touching freed
    // memory.
    engine::WeakRef<Node> parentRef = parent->Ref();
    engine::WeakRef<Node> childRef = parent->Find("C")->Ref();
    engine::WeakRef<engine::Component> probeRef = parent->GetComponent<LifecycleProbe>()->Ref();

    parent->Destroy();
    // A second call on a node already marked must add no further events.
    parent->Destroy();
    EXPECT_EQ(Take(), (Events{"P.OnDisable", "C.OnDisable"})) << "it leaves the live tree at once";
    EXPECT_TRUE(parent->IsPendingDestroy());
    EXPECT_EQ(world.Find("P"), parent) << "but stays in place until the frame ends";
    EXPECT_TRUE(childRef.Alive());

    // Runs the two halves of Frame apart, to look at the state between them.
    world.UpdateTree();
    EXPECT_EQ(Take(), Events{}) << "no updates for a node marked for destruction";
    world.FlushDestroyed();
    // D is missing from the list: it was never awake, so it has no OnDestroy, although it goes
    // together with its parent.
    EXPECT_EQ(Take(), (Events{"P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef.Alive());
    EXPECT_FALSE(childRef.Alive());
    EXPECT_FALSE(probeRef.Alive());
    EXPECT_EQ(world.Find("P"), nullptr);
    // A further flush finds nothing left to do.
    world.FlushDestroyed();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(NodeTest, DestroyingFromOnDestroyIsFlushedInTheSameCall) {
    Node* first = world.AddChild(Probed("First"));
    Node* second = world.AddChild(Probed("Second"));
    // Marks another node while the flush is already under way.
    first->GetComponent<LifecycleProbe>()->onDestroy = [second](LifecycleProbe&) { second->Destroy(); };
    engine::WeakRef<Node> secondRef = second->Ref();
    Take();
    first->Destroy();
    world.FlushDestroyed();
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(world.ChildCount(), 0u);
    // Only the first event comes from Destroy itself; the other three happen inside the flush. If
    // the flush worked through a list fixed at its start, Second would outlive it.
    EXPECT_EQ(Take(), (Events{"First.OnDisable", "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy"}));
}

TEST_F(NodeTest, SetParentNullTakesTheNodeOutAndDestroysItAtTheEndOfTheFrame) {
    Node* node = world.AddChild(Probed("N"));
    engine::WeakRef<Node> ref = node->Ref();
    Take();
    node->SetParent(nullptr);
    // Unlike a node marked by Destroy, which can still be found until the flush, this one leaves
    // its parent's children at once.
    EXPECT_EQ(world.ChildCount(), 0u);
    EXPECT_EQ(Take(), Events{"N.OnDisable"});
    // The detached node is still released through the world it came from.
    world.FlushDestroyed();
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(Take(), Events{"N.OnDestroy"});
}

TEST_F(NodeTest, ATemplateCopyKeepsSettingsAndRepointsReferencesIntoTheCopy) {
    Node outsider("Outsider");
    Node source("Template");
    Node* target = source.CreateChild("Target");
    target->AddComponent<LifecycleProbe>();
    Node* hidden = source.CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->Rect().anchoredPosition = {12, -3};
    auto* probe = source.AddComponent<LifecycleProbe>();
    probe->setting = 7;
    // Tests that the enabled flag is copied, and also explains why the events at the end show no
    // OnEnable for the template's own probe.
    probe->SetEnabled(false);
    probe->partner = target->Ref();
    probe->outside = outsider.Ref();
    // The binding holds a resolved node besides its path, and the copy needs that node replaced by
    // its own Target.
    probe->onDone.target = target->Ref();
    probe->onDone.targetPath = "Target";
    probe->onDone.component = "LifecycleProbe";
    probe->onDone.method = "Ping";
    probe->onDone.arg = 3;

    // Copies the template and attaches the copy to the live world in one step, which is when the
    // copy awakens.
    Node* copy = engine::Instantiate(source, &world);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<LifecycleProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ClassName(), "LifecycleProbe");
    EXPECT_EQ(copied->setting, 7);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_EQ(copied->partner.Get(), copy->Find("Target"));
    EXPECT_EQ(copied->outside.Get(), &outsider) << "references leaving the subtree stay as they were";
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    EXPECT_EQ(copy->Find("Hidden")->Rect().anchoredPosition, (engine::Vec2{12, -3}));

    // The call must land on the copy's Target: 3 there and still 0 on the template's.
    copied->onDone.Invoke();
    EXPECT_EQ(copy->Find("Target")->GetComponent<LifecycleProbe>()->pinged, 3);
    EXPECT_EQ(target->GetComponent<LifecycleProbe>()->pinged, 0);
    EXPECT_EQ(probe->partner.Get(), target) << "the template is left as it was";
    EXPECT_EQ(Take(), (Events{"Template.Awake", "Target.Awake", "Target.OnEnable"}))
        << "only the live copy gets lifecycle calls";
}

TEST_F(NodeTest, ACopyGoesWithoutComponentsThatCannotBeCopiedAndSaysSo) {
    Node source("Effect");
    source.AddComponent<UncopyableProbe>();
    source.AddComponent<LifecycleProbe>();
    const std::size_t from = engine::Log::Count();
    // The copy is still made; the component that cannot be copied is left out and the one beside
    // it is kept.
    std::unique_ptr<Node> copy = source.Clone();
    EXPECT_EQ(copy->GetComponent<UncopyableProbe>(), nullptr);
    EXPECT_NE(copy->GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Effect: a component of \"UncopyableProbe\" cannot be copied", from));
}

TEST(NodeFind, PathsAndDeepSearch) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = a->CreateChild("B");
    Node* deepTarget = a->CreateChild("X")->CreateChild("Target");
    Node* shallowTarget = root.CreateChild("Target");
    struct Case {
        const char* path;
        Node* expected;
    };
    // Empty parts of a path are skipped, so "/A/B" and "A//B" mean the same as "A/B". A path
    // follows direct children, which is why "B" alone finds nothing from the root.
    const std::vector<Case> finds = {
        {"", &root},    {"A", a},         {"A/B", b},         {"/A/B", b}, {"A//B", b}, {"A/X/Target", deepTarget},
        {"B", nullptr}, {"A/C", nullptr}, {"A/B/C", nullptr},
    };
    for (const Case& c : finds)
        EXPECT_EQ(root.Find(c.path), c.expected) << "Find(\"" << c.path << "\")";

    // The subtree of A is searched to the bottom before the root's next child, so the Target three
    // levels down wins over the one directly below the root.
    EXPECT_EQ(root.FindDeep("Target"), deepTarget) << "depth first, in child order";
    EXPECT_EQ(a->FindDeep("Target"), deepTarget);
    EXPECT_EQ(root.FindDeep("Root"), nullptr) << "only nodes below";
    EXPECT_EQ(b->FindDeep("Target"), nullptr);
    // A node's full path begins with the root's own name, whereas the paths given to Find above
    // begin below the root.
    EXPECT_EQ(shallowTarget->Path(), "Root/Target");
    EXPECT_EQ(deepTarget->Path(), "Root/A/X/Target");
}

TEST(NodeTree, SiblingOrder) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = root.CreateChild("B");
    Node* c = root.CreateChild("C");
    // Joins the children's names, so one short string shows the whole order.
    auto names = [&] {
        std::string out;
        for (const auto& child : root.Children())
            out += child->Name();
        return out;
    };
    a->SetAsLastSibling();
    EXPECT_EQ(names(), "BCA");
    a->SetAsFirstSibling();
    EXPECT_EQ(names(), "ABC");
    // The index is the place in the resulting order: C goes from the end of ABC to position 1,
    // giving ACB.
    c->SetSiblingIndex(1);
    EXPECT_EQ(names(), "ACB");
    EXPECT_EQ(b->SiblingIndex(), 2);
    // The second argument is the position to insert at, so D comes before the others.
    root.AddChild(std::make_unique<Node>("D"), 0);
    EXPECT_EQ(names(), "DACB");
    a->SetParent(b);
    EXPECT_EQ(names(), "DCB");
    EXPECT_EQ(root.Find("B/A"), a);
    b->SetParent(a); // would make a cycle: refused
    // A is already below B at this point, so B has to stay where it was, under the root.
    EXPECT_EQ(b->Parent(), &root);
}

TEST(NodeRect, SizesAndPositionsFollowAnchorsPivotAndParents) {
    using engine::Rect;
    using engine::Vec2;
    // The canvas: 750 x 1334, origin at its centre.
    Node canvas("Canvas");
    canvas.Rect().sizeDelta = {750, 1334};
    struct Case {
        const char* name;
        engine::RectTransform parent, child; // parent sits under the canvas
        Vec2 size;
        // Measured from the node's own pivot: a 200 x 100 node with pivot (1, 0) reaches from -200
        // to 0 in x and from 0 to 100 in y.
        Rect localRect;
        // Where the pivot lands, counted from the canvas centre.
        Vec2 worldPosition;
    };
    auto rect = [](Vec2 min, Vec2 max, Vec2 pivot, Vec2 pos, Vec2 size) {
        engine::RectTransform r;
        r.anchorMin = min;
        r.anchorMax = max;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    };
    // Anchored to all four sides with no margin, so a parent with this rect is exactly as large as
    // the canvas.
    const engine::RectTransform fill = rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A size is the parent's size times the anchor span, plus sizeDelta: 750 - 20 = 730 wide with
    // margins. In the fourth case the parent is 700 wide, half of that is 350, and the middle of
    // its left half lies at -175. In the last, the parent is centred at x 100 and is 300 wide, so
    // its right edge is at 250.
    const std::vector<Case> cases = {
        {"stretched with margins",
         fill,
         rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}),
         {730, 1294},
         {-365, -647, 730, 1294},
         {0, 0}},
        {"top-left corner, pivot on the corner",
         fill,
         rect({0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}),
         {100, 50},
         {0, -50, 100, 50},
         {-365, 647}},
        {"pivot bottom-right at the centre",
         fill,
         rect({0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {200, 100}),
         {200, 100},
         {-200, 0, 200, 100},
         {0, 0}},
        {"half the width of a smaller parent",
         rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-50, -34}),
         rect({0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 100}),
         {350, 100},
         {-175, -50, 350, 100},
         {-175, 0}},
        {"right edge of an offset parent",
         rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {300, 300}),
         rect({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {40, 0}),
         {40, 300},
         {-40, -150, 40, 300},
         {250, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = canvas.CreateChild("Parent");
        parent->Rect() = c.parent;
        Node* child = parent->CreateChild("Child");
        child->Rect() = c.child;
        EXPECT_EQ(child->Size(), c.size);
        EXPECT_EQ(child->LocalRect(), c.localRect);
        EXPECT_EQ(child->WorldPosition(), c.worldPosition);
        parent->Destroy();
        // Detached trees have to be flushed too. The root does it here, so the next case finds an
        // empty canvas.
        canvas.Root()->FlushDestroyed();
    }
}

TEST(NodeRect, WorldMatrixAppliesScaleAndRotationAndSetWorldPositionInvertsIt) {
    Node canvas("Canvas");
    canvas.Rect().sizeDelta = {750, 1334};
    Node* arm = canvas.CreateChild("Arm");
    arm->Rect().anchoredPosition = {100, 0};
    arm->Rect().localRotationZ = 90;
    arm->Rect().localScale = {2, 2, 1};
    Node* hand = arm->CreateChild("Hand");
    hand->Rect().sizeDelta = {10, 10};
    hand->Rect().anchoredPosition = {10, 0};

    // Sine and cosine of the angle leave small rounding errors, so positions are compared with a
    // tolerance.
    auto near = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // (10, 0) in the arm, doubled and turned a quarter counter-clockwise, from the arm's pivot at (100, 0).
    EXPECT_TRUE(near(hand->WorldPosition(), {100, 20}));
    // The hand's top-right corner (5, 5) lands at (100 - 10, 20 + 10).
    EXPECT_TRUE(near(hand->WorldMatrix().Apply({5, 5}), {90, 30}));

    for (engine::Vec2 target : {engine::Vec2{0, 0}, engine::Vec2{-200, 340}, engine::Vec2{100, 20}}) {
        // Takes a point in the world and has to undo the arm's offset, rotation and scale to find
        // the hand's anchored position.
        hand->SetWorldPosition(target);
        EXPECT_TRUE(near(hand->WorldPosition(), target)) << target.x << ", " << target.y;
    }
    hand->SetWorldPosition({100, 60}); // from (100, 20), 40 up in the world is 20 more along the arm's x
    // From the arm's pivot the target is (0, 60); turned back a quarter it is (60, 0), and halved
    // for the scale it is (30, 0).
    EXPECT_TRUE(near(hand->Rect().anchoredPosition, {30, 0}));

    hand->SetSize({30, 12});
    EXPECT_EQ(hand->Size(), (engine::Vec2{30, 12}));
}

} // namespace
