// The hidden tap sequence of the debug unlock: how near a tap must come, what a miss does, and that the mode
// stays on once reached. The sequence of the build comes from its settings record.
#include <gtest/gtest.h>

#include <vector>

#include "content/DebugModeSettingData.h"
#include "engine/scene/Node.h"
#include "screens/front/DebugMode.h"
#include "ui/UiFixture.h"

namespace {

class DebugModeTest : public UiFixture {
protected:
    DebugMode* debug = nullptr;
    engine::Node* badge = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        badge = canvas->CreateChild("debug_badge");
        badge->SetActive(false);
        debug = canvas->AddComponent<DebugMode>();
        debug->_answerLayer = badge->Ref();
        DebugModeSettingData sequence;
        for (const engine::Vec2 p : {engine::Vec2{-300, 600}, {300, 600}, {300, -600}, {-300, 600}})
            sequence.TARGETS.push_back({p.x, p.y});
        sequence.TOLERANCE = 50;
        debug->SetSequence(sequence);
        Frames(1);
    }
    void Taps(const std::vector<engine::Vec2>& points) {
        for (const engine::Vec2 p : points)
            debug->ChangeState(p);
    }
};

TEST_F(DebugModeTest, ATapCountsOnlyStrictlyWithinTheToleranceOnBothAxes) {
    struct Case {
        const char* name;
        engine::Vec2 tap;
        int state;
    } cases[] = {
        {"on the point", {-300, 600}, 1},
        {"just inside on x", {-250.01f, 600}, 1},
        {"just inside on both", {-349.99f, 550.01f}, 1},
        {"exactly the tolerance on x", {-250, 600}, 0},
        {"exactly the tolerance on y", {-300, 650}, 0},
        {"near on x, far on y", {-300, 0}, 0},
    };
    for (const Case& c : cases) {
        DebugMode& fresh = *canvas->CreateChild(c.name)->AddComponent<DebugMode>();
        DebugModeSettingData sequence;
        sequence.TARGETS = {{-300, 600}, {300, 600}};
        sequence.TOLERANCE = 50;
        fresh.SetSequence(sequence);
        fresh.ChangeState(c.tap);
        EXPECT_EQ(fresh.State(), c.state) << c.name;
    }
}

TEST_F(DebugModeTest, AMissStartsOverFromTheFirstPoint) {
    Taps({{-300, 600}, {300, 600}});
    ASSERT_EQ(debug->State(), 2);
    Taps({{0, 0}});
    EXPECT_EQ(debug->State(), 0);
    // The point after the miss is the first one again, not the one the miss was meant for.
    Taps({{300, -600}});
    EXPECT_EQ(debug->State(), 0);
    Taps({{-300, 600}, {300, 600}, {300, -600}, {-300, 600}});
    EXPECT_EQ(debug->State(), 4);
    EXPECT_FALSE(debug->IsOn());
}

TEST_F(DebugModeTest, AfterTheLastPointOneTapAnywhereSwitchesItOnForGood) {
    Taps({{-300, 600}, {300, 600}, {300, -600}, {-300, 600}, {12, -34}});
    EXPECT_TRUE(debug->IsOn());
    EXPECT_TRUE(badge->ActiveSelf());
    const int state = debug->State();
    Taps({{0, 0}, {-300, 600}, {5, 5}});
    EXPECT_TRUE(debug->IsOn());
    EXPECT_EQ(debug->State(), state);
}

TEST(DebugModeSettings, TheBuildsRecordHoldsEightPointsAndATolerance) {
    const std::optional<DebugModeSettingData> record = DebugModeSettingData::Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->TARGETS.size(), 8u);
    EXPECT_GT(record->TOLERANCE, 0);
    // Every point lies on the portrait canvas, so that a finger can reach it.
    for (const auto& p : record->TARGETS)
        EXPECT_TRUE(std::abs(p.x) < 375 && std::abs(p.y) < 667) << p.x << ", " << p.y;
}

} // namespace
