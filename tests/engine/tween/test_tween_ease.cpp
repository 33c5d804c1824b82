/*
 * Checks the easing curves as numbers and as names. Two parameterised suites call Evaluate: one
 * compares single points with known values, the other runs the listed eases through both ends and
 * a sweep between them. The plain tests then take the name table in both directions, and pass
 * names through the component registry into a registered probe, as a layout would. The tests share
 * no mutable state, but the tables are kept by hand, so a new ease has to be added to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseParams;
using engine::Evaluate;

namespace engine {

// Rows of eases print as their names.
static void PrintTo(Ease ease, std::ostream* os) { *os << EaseName(ease); }

} // namespace engine

namespace {

/// A layout field of type Ease, as screens declare them.
class EasedProbe : public engine::Component {
public:
    // Linear is also what a refused value must leave behind, which the "Wobble" case below relies
    // on.
    Ease ease = Ease::Linear;
};

} // namespace

// The registered name and field name both reappear in the expected error text, so renaming either
// one breaks that case.
COMPONENT_CLASS(EasedProbe, b) { b.Field("ease", &EasedProbe::ease); }

namespace {

// The params member comes last and has a default, so a row that needs no stroke count can leave it
// out.
struct EaseCase {
    const char* label;
    Ease ease;
    float t;
    float expected;
    EaseParams params = {};
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.label; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, AtKnownPoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t, c.params), c.expected, 1e-5);
}

// About 0.3636, where OutBounce first reaches 1. InBounce is the mirror, 1 - OutBounce(1 - t), so
// at 1 - 0.3636 it must give 0.
constexpr float BOUNCE_FIRST_LANDING = 1 / 2.75f;

// Expected values come from the formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutFlash
// at 0.25 is 1 - 0.75^2 = 0.4375. Flash runs up and down once per stroke: with three strokes, t =
// 0.5 is 1.5 strokes in, halfway back down, hence 0.5. Labels become test names, so they must be
// unique and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{"Linear", Ease::Linear, 0.3f, 0.3f}, EaseCase{"InQuad", Ease::InQuad, 0.5f, 0.25f},
        EaseCase{"OutQuad", Ease::OutQuad, 0.5f, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{"InCubic", Ease::InCubic, 0.5f, 0.125f}, EaseCase{"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{"InOutCubic_Quarter", Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{"InOutCubic_Half", Ease::InOutCubic, 0.5f, 0.5f},
        EaseCase{"InSine", Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        EaseCase{"OutSine", Ease::OutSine, 0.5f, std::sqrt(0.5f)}, EaseCase{"InOutSine", Ease::InOutSine, 0.5f, 0.5f},
        EaseCase{"OutBounce_FirstLanding", Ease::OutBounce, BOUNCE_FIRST_LANDING, 1},
        EaseCase{"InBounce_MirrorsOut", Ease::InBounce, 1 - BOUNCE_FIRST_LANDING, 0},
        EaseCase{"InOutBounce_Half", Ease::InOutBounce, 0.5f, 0.5f},
        EaseCase{"OutBack_Overshoots", Ease::OutBack, 0.6f, 1.0993517f},
        EaseCase{"InBack_DipsBelowZero", Ease::InBack, 0.3f, -0.0801995f},
        EaseCase{"Flash_OneStrokeIsLinear", Ease::Flash, 0.4f, 0.4f},
        EaseCase{"Flash_TwoStrokes_Peak", Ease::Flash, 0.5f, 1, {2}},
        EaseCase{"Flash_TwoStrokes_EndsAtZero", Ease::Flash, 1, 0, {2}},
        EaseCase{"Flash_ThreeStrokes_EndsAtOne", Ease::Flash, 1, 1, {3}},
        EaseCase{"Flash_ThreeStrokes_OnTheWayBack", Ease::Flash, 0.5f, 0.5f, {3}},
        EaseCase{"OutFlash", Ease::OutFlash, 0.25f, 0.4375f}, EaseCase{"InFlash", Ease::InFlash, 0.5f, 0.25f},
        EaseCase{"Clamped_Below", Ease::OutQuad, -1, 0}, EaseCase{"Clamped_Above", Ease::InCubic, 2, 1}),
    [](const auto& info) { return std::string(info.param.label); });

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(Evaluate(GetParam(), 0), 0, 1e-6);
    EXPECT_NEAR(Evaluate(GetParam(), 1), 1, 1e-6);
}

TEST_P(EveryEase, StaysFinite) {
    // Counting in integers makes the last sample exactly 1, with no rounding built up on the way.
    for (int i = 0; i <= 100; ++i)
        EXPECT_TRUE(std::isfinite(Evaluate(GetParam(), i / 100.0f))) << i;
}

INSTANTIATE_TEST_SUITE_P(All, EveryEase,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                                           Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                                           Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                                           Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
                                           Ease::OutBounce, Ease::InOutBounce, Ease::Flash, Ease::InFlash,
                                           Ease::OutFlash, Ease::InOutFlash),
                         [](const auto& info) { return std::string(engine::EaseName(info.param)); });

TEST(Ease, EveryEaseHasOneNameThatReadsBack) {
    // This holds while the enumerators run from zero without gaps and InOutFlash stays last; an
    // ease appended after it must replace it here.
    EXPECT_EQ(engine::EASE_NAMES.size(), static_cast<std::size_t>(Ease::InOutFlash) + 1) << "every ease is named";
    for (const auto& [name, ease] : engine::EASE_NAMES) {
        EXPECT_EQ(engine::EaseName(ease), name);
        EXPECT_EQ(engine::EaseFromName(name), ease);
    }
    EXPECT_EQ(engine::EaseFromName("outquad"), std::nullopt) << "names are spelt exactly";
    EXPECT_EQ(engine::EaseFromName("Wobble"), std::nullopt);
    EXPECT_EQ(engine::EaseName(static_cast<Ease>(99)), "");
}

TEST(Ease, ALayoutFieldTakesTheNames) {
    struct Case {
        nlohmann::json value;
        Ease expected;
        std::string error;
    };
    const Case cases[] = {
        {"InOutBack", Ease::InOutBack, ""},
        {"Flash", Ease::Flash, ""},
        {"Wobble", Ease::Linear, R"(field "ease" of EasedProbe: unknown value "Wobble")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // A fresh probe for each case keeps one accepted value from hiding that the next was
        // refused.
        EasedProbe probe;
        engine::FieldContext context;
        EXPECT_EQ(engine::ComponentRegistry::Get().SetField(probe, "ease", c.value, context), c.error);
        EXPECT_EQ(probe.ease, c.expected);
    }
    EasedProbe probe;
    probe.ease = Ease::OutBounce;
    EXPECT_EQ(engine::ComponentRegistry::Get().Find("EasedProbe")->FindField("ease")->get(probe), "OutBounce");
}

TEST(Ease, ElasticOvershootsAndSettles) {
    float highest = 0;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.2f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.95f), 1, 0.01f);
}

} // namespace
