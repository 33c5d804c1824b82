/*
 * Registers a handful of small component classes at namespace scope, then creates them, fills
 * their fields and calls their methods purely by string name. RegistryDerived names RegistryBase
 * as its base, so "count" and "Reset" are reached through the base chain. SetField and
 * InvokeMethod report through a returned string that is empty on success. The registry is one
 * object shared by the tests here, so what one test registers stays visible to the others. Tests
 * that look for a log message take Log::Count() first, so that only messages written after that
 * point can match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"

namespace {

using engine::ComponentRegistry;
using nlohmann::json;

// The gap in the values matters: 5 is accepted as a number because an enumerator has it, while 2
// lies inside the range and is still refused.
enum class RegistryShape { Circle, Square = 5 };

class RegistryBase : public engine::Component {
public:
    int count = 0;
    // Each bound method overwrites this with its name and argument, which lets a test see which
    // method ran last and what reached it.
    std::string lastCall;
    void Reset() { lastCall = "Reset"; }
};

class RegistryDerived : public RegistryBase {
public:
    bool flag = false;
    float speed = 0;
    // Narrower than int on purpose of the range checks: 300 and -1 are valid integers but do not
    // fit 0 to 255.
    std::uint8_t small = 0;
    std::string label;
    engine::Color tint;
    engine::Vec2 offset;
    RegistryShape shape = RegistryShape::Circle;
    std::vector<int> steps;
    engine::PictureRef picture;
    void Step(int n) { lastCall = "Step " + std::to_string(n); }
    void Say(const std::string& text) { lastCall = "Say " + text; }
};

// Has no COMPONENT_CLASS entry, and two tests rely on NameOf returning "" for it. Registering it
// under a free name would break both.
class RegistryStranger : public engine::Component {};
// The loop pair is registered inside its own test at run time, so the message about the loop is
// logged after that test has taken its log position.
class RegistryLoopA : public engine::Component {};
class RegistryLoopB : public engine::Component {};

} // namespace

// This stands outside the unnamed namespace because a specialization must be declared in a
// namespace that encloses engine. It also has to come before the RegistryDerived registration,
// which binds the "shape" field of this enum type.
template <> struct engine::EnumNames<RegistryShape> {
    static std::vector<std::pair<std::string, RegistryShape>> Get() {
        return {{"Circle", RegistryShape::Circle}, {"Square", RegistryShape::Square}};
    }
};

COMPONENT_CLASS(RegistryBase, b) { b.Field("count", &RegistryBase::count).Method("Reset", &RegistryBase::Reset); }
COMPONENT_CLASS(RegistryDerived, b) {
    // The base is given as a string, not as a C++ type, so it has to match the name RegistryBase
    // is registered under.
    b.Base("RegistryBase")
        .Field("flag", &RegistryDerived::flag)
        .Field("speed", &RegistryDerived::speed)
        .Field("small", &RegistryDerived::small)
        .Field("label", &RegistryDerived::label)
        .Field("tint", &RegistryDerived::tint)
        .Field("offset", &RegistryDerived::offset)
        .Field("shape", &RegistryDerived::shape)
        .Field("steps", &RegistryDerived::steps)
        .Field("picture", &RegistryDerived::picture)
        .Method("Step", &RegistryDerived::Step)
        .Method("Say", &RegistryDerived::Say);
}

namespace {

TEST(Registry, CreatesByNameAndAnswersToTheNameItWasCreatedUnder) {
    auto& registry = ComponentRegistry::Get();
    std::unique_ptr<engine::Component> made = registry.Create("RegistryDerived");
    ASSERT_NE(dynamic_cast<RegistryDerived*>(made.get()), nullptr);
    EXPECT_EQ(made->ClassName(), "RegistryDerived");
    // An unknown name gives null from both Create and Find, so callers have to check before using
    // the result.
    EXPECT_EQ(registry.Create("NoSuchClass"), nullptr);
    EXPECT_EQ(registry.Find("NoSuchClass"), nullptr);

    engine::Node node("N");
    // Here the class is chosen by C++ type and no name is passed, so the name has to be found from
    // the type.
    auto* coded = node.AddComponent<RegistryDerived>();
    EXPECT_EQ(coded->ClassName(), "RegistryDerived") << "components added in code get their registered name";
    EXPECT_EQ(node.GetComponent("RegistryDerived"), coded);
    EXPECT_EQ(node.GetComponent("RegistryBase"), nullptr) << "a class name, not a base-class query";
    EXPECT_EQ(registry.NameOf(RegistryStranger()), "");
}

// Aliases belong to the loader that read them (a world's layouts), never to the registry: a second loader,
// like a second edition booted in the same process, builds every class under its own name.
TEST(Registry, AnAliasOfALayoutCreatesTheClassBehindItForThatLoaderOnly) {
    // Covers three kinds of alias: a direct one, one that needs two steps (RegistryScreenAgain to
    // RegistryScreen to RegistryDerived), and one that hides a class really registered as
    // RegistryBase.
    const nlohmann::json document = nlohmann::json::parse(R"({
      "aliases": {"RegistryScreen": "RegistryDerived", "RegistryScreenAgain": "RegistryScreen",
                  "RegistryBase": "RegistryDerived"},
      "root": {"name": "N", "components": [{"class": "RegistryScreen"}, {"class": "RegistryScreenAgain"},
                                           {"class": "RegistryBase"}]}})");
    engine::LayoutLoader loader;
    const std::unique_ptr<engine::Node> node = loader.LoadFromJson(document, "aliases.json");
    ASSERT_NE(node, nullptr) << loader.LastError();
    for (const char* name : {"RegistryScreen", "RegistryScreenAgain", "RegistryBase"}) {
        // The node holds three RegistryDerived components, and each one answers to the alias its
        // own entry was written with.
        engine::Component* made = node->GetComponent(name);
        ASSERT_NE(dynamic_cast<RegistryDerived*>(made), nullptr) << name << ": the game finds it under the alias";
        EXPECT_EQ(made->ClassName(), name);
    }
    EXPECT_NE(node->GetComponent("RegistryDerived"), nullptr) << "and under its class's own name";
    EXPECT_EQ(ComponentRegistry::Get().Create("RegistryScreen"), nullptr) << "the registry knows no alias";

    // This layout has no "aliases" or "root" and is the node object itself. With a fresh loader
    // "RegistryBase" means the registered class again, hence the two opposite casts below.
    engine::LayoutLoader other;
    const std::unique_ptr<engine::Node> plain = other.LoadFromJson(
        nlohmann::json::parse(R"({"name": "M", "components": [{"class": "RegistryBase"}]})"), "plain.json");
    ASSERT_NE(plain, nullptr) << other.LastError();
    engine::Component* base = plain->GetComponent("RegistryBase");
    EXPECT_EQ(dynamic_cast<RegistryDerived*>(base), nullptr);
    EXPECT_NE(dynamic_cast<RegistryBase*>(base), nullptr);
    // A class name that cannot be resolved fails the whole load with null; the node is not
    // returned without the component.
    EXPECT_EQ(other.LoadFromJson(nlohmann::json::parse(R"({"name": "M", "components": [{"class": "RegistryScreen"}]})"),
                                 "plain.json"),
              nullptr);
}

TEST(Registry, FieldsAreCheckedAgainstTheirTypes) {
    struct Case {
        const char* field;
        json value;
        std::string error; // "" when accepted
    };
    // Conversions go one way: the integer 2 is accepted for a float, but 2.5 is refused for an int
    // and 1 for a bool. 9999999999 is above 2147483647, the largest 32-bit int. Errors name
    // RegistryDerived even for "count", which RegistryBase declares, because the message carries
    // the class of the component being set. List errors count elements from 0, so the "x" in [1,
    // "x"] is element 1.
    const std::vector<Case> cases = {
        {"count", 3, ""},
        {"count", 2.5, "field \"count\" of RegistryDerived: expected an integer"},
        {"count", 9999999999, "field \"count\" of RegistryDerived: integer 9999999999 out of range"},
        {"small", 300, "field \"small\" of RegistryDerived: integer 300 out of range"},
        {"small", -1, "field \"small\" of RegistryDerived: integer -1 out of range"},
        {"flag", true, ""},
        {"flag", 1, "field \"flag\" of RegistryDerived: expected a boolean"},
        {"speed", 2, ""},
        {"speed", "fast", "field \"speed\" of RegistryDerived: expected a number"},
        {"label", "謎", ""},
        {"label", json::array(), "field \"label\" of RegistryDerived: expected a string"},
        {"offset", json::array({1, 2}), ""},
        {"offset", json::array({1, 2, 3}), "field \"offset\" of RegistryDerived: expected [x, y]"},
        {"shape", "Square", ""},
        {"shape", 5, ""},
        {"shape", "Triangle", "field \"shape\" of RegistryDerived: unknown value \"Triangle\""},
        {"shape", 2, "field \"shape\" of RegistryDerived: unknown value 2"},
        {"steps", json::array({1, 2}), ""},
        {"steps", json::array({1, "x"}), "field \"steps\" of RegistryDerived: element 1: expected an integer"},
        {"picture", "illust/stage/s1", ""},
        {"tint", "#ff000080", ""},
        {"tint", 7,
         "field \"tint\" of RegistryDerived: expected \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]"},
        {"colour", 1, "unknown field \"colour\" of RegistryDerived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A new component for each case keeps an accepted value from carrying over into the next
        // one. It is a plain local that never went through Create, so its class is found from its
        // C++ type.
        RegistryDerived component;
        engine::FieldContext context;
        EXPECT_EQ(ComponentRegistry::Get().SetField(component, c.field, c.value, context), c.error);
    }

    RegistryDerived component;
    engine::FieldContext context;
    // ASSERT_EQ returns from this lambda only, not from the test. After a failed set the remaining
    // calls and the checks below still run.
    auto set = [&](const char* field, const json& value) {
        ASSERT_EQ(ComponentRegistry::Get().SetField(component, field, value, context), "");
    };
    set("count", 3);
    set("shape", "Square");
    set("steps", json::array({4, 5}));
    set("picture", "illust/stage/s1");
    EXPECT_EQ(component.count, 3) << "inherited from the base class";
    EXPECT_EQ(component.shape, RegistryShape::Square);
    EXPECT_EQ(component.steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(component.picture.path, "illust/stage/s1");
}

TEST(Registry, ColoursAreHexOrZeroToOneLists) {
    struct Case {
        json value;
        engine::Color expected;
        // When this is false, expected is left empty and is not compared.
        bool ok;
    };
    // Hex pairs are divided by 255, so "80" is 128 / 255, about 0.502 and not 0.5. The comparison
    // is exact, so expected values have to be written as that division. Alpha becomes 1 when it is
    // left out, both with six digits and with three numbers. [255, 0, 0] is refused because list
    // entries run from 0 to 1.
    const std::vector<Case> cases = {
        {"#ff8000", {1, 128 / 255.0f, 0, 1}, true},
        {"#00000080", {0, 0, 0, 128 / 255.0f}, true},
        {"#FFFFFF", {1, 1, 1, 1}, true},
        {json::array({0.5, 0.25, 1}), {0.5f, 0.25f, 1, 1}, true},
        {json::array({0, 0, 0, 0}), {0, 0, 0, 0}, true},
        {"ff8000", {}, false},
        {"#ff80", {}, false},
        {"#gg0000", {}, false},
        {"#ff 000", {}, false},
        {json::array({255, 0, 0}), {}, false},
        {json::array({1, 0}), {}, false},
        {json::array({1, "0", 0}), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // 9 lies outside the valid range, so a channel that ParseColor accepted but did not write
        // shows up as a mismatch.
        engine::Color color{9, 9, 9, 9};
        std::string error = engine::ParseColor(c.value, color);
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(color, c.expected);
        }
    }
}

TEST(Registry, BoundMethodsAreCalledByNameWithTheirArgument) {
    auto& registry = ComponentRegistry::Get();
    RegistryDerived component;
    EXPECT_EQ(registry.InvokeMethod(component, "Step", 4), "");
    EXPECT_EQ(component.lastCall, "Step 4");
    EXPECT_EQ(registry.InvokeMethod(component, "Say", std::string("はい")), "");
    EXPECT_EQ(component.lastCall, "Say はい");
    // Reset takes no parameter, so an empty argument is passed.
    EXPECT_EQ(registry.InvokeMethod(component, "Reset", {}), "") << "inherited from the base class";
    EXPECT_EQ(component.lastCall, "Reset");
    EXPECT_EQ(registry.InvokeMethod(component, "Fly", {}), "unknown method \"Fly\" of RegistryDerived");
}

TEST(Registry, AMethodBindingWhoseTargetIsGoneLogsInsteadOfCalling) {
    engine::MethodBinding binding;
    binding.component = "RegistryDerived";
    binding.method = "Step";
    binding.arg = 2;
    // This text appears in the message once the node is gone. The node here has no Canvas parent,
    // and the first call still works because it goes through the target reference.
    binding.targetPath = "Canvas/btn_next";
    auto node = std::make_unique<engine::Node>("btn_next");
    auto* component = node->AddComponent<RegistryDerived>();
    binding.target = node->Ref();
    binding.Invoke();
    EXPECT_EQ(component->lastCall, "Step 2");

    // Taken after the successful call, so both messages below must come from the two failing ones.
    const std::size_t from = engine::Log::Count();
    // Leaves the node alive without the component, which is the first of two separate failures.
    // The component pointer must not be used from here on.
    node->RemoveComponent(component);
    binding.Invoke();
    EXPECT_TRUE(
        engine::Log::Contains("cannot call RegistryDerived.Step: btn_next has no RegistryDerived component", from));
    // Destroying the node empties the reference held by the binding, so the message can no longer
    // take the node's name and falls back to targetPath.
    node.reset();
    binding.Invoke();
    EXPECT_TRUE(
        engine::Log::Contains("cannot call RegistryDerived.Step: its target \"Canvas/btn_next\" is gone", from));
}

TEST(Registry, ASecondClassUnderATakenNameIsRefusedAndTheFirstKept) {
    auto& registry = ComponentRegistry::Get();
    const std::size_t from = engine::Log::Count();
    registry.Register<RegistryStranger>("RegistryBase");
    EXPECT_TRUE(engine::Log::Contains("component class \"RegistryBase\" is registered twice", from));
    std::unique_ptr<engine::Component> made = registry.Create("RegistryBase");
    EXPECT_NE(dynamic_cast<RegistryBase*>(made.get()), nullptr);
    // The refusal has to cover both directions: the name keeps its first class, and the refused
    // type gains no name.
    EXPECT_EQ(registry.NameOf(RegistryStranger()), "");
}

TEST(Registry, ALoopOfBaseClassesIsCutNotFollowed) {
    auto& registry = ComponentRegistry::Get();
    const std::size_t from = engine::Log::Count();
    // RegistryLoopB is not registered yet at this point, so a base name may refer to a class that
    // comes later. That is what makes a loop possible at all.
    registry.Register<RegistryLoopA>("RegistryLoopA").Base("RegistryLoopB");
    registry.Register<RegistryLoopB>("RegistryLoopB").Base("RegistryLoopA");
    const ComponentRegistry::ClassInfo* info = registry.Find("RegistryLoopA");
    ASSERT_NE(info, nullptr);
    // Only a field that no class has forces the search along the whole chain, from A to B and back
    // to A. A field found on the way would end the search before the loop closed.
    EXPECT_EQ(info->FindField("nothing"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("inherits from itself", from));
}

} // namespace
