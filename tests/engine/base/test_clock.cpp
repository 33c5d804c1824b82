/*
 * Pins down how Clock counts time in its two modes. A virtual clock moves only by the step given
 * to BeginFrame or by a preset one, so its results are exact and repeatable. A real clock measures
 * the time between BeginFrame calls and caps the step. The last cases cover turning a float number
 * of seconds into a double.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

using engine::Clock;
using engine::ClockMode;

namespace {

TEST(Clock, VirtualFramesLastASixtiethOfASecond) {
    Clock clock(ClockMode::Virtual);
    EXPECT_EQ(clock.FrameCount(), 0u);
    EXPECT_EQ(clock.Time(), 0);
    for (int i = 0; i < 72; ++i)
        clock.BeginFrame();
    EXPECT_EQ(clock.FrameCount(), 72u);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 60);
    // 72 frames of a sixtieth make 1.2 seconds; the tolerance takes up rounding.
    EXPECT_NEAR(clock.Time(), 1.2, Clock::TIME_EPSILON);
    EXPECT_EQ(clock.UnscaledTime(), clock.Time());
}

TEST(Clock, TestsStepItByAnyAmount) {
    Clock clock(ClockMode::Virtual);
    clock.BeginFrame(0.25);
    // A frame of zero length still raises the frame count: 0.25 + 0 + 0.5 gives 0.75 after three
    // frames.
    clock.BeginFrame(0);
    clock.SetVirtualFrameSeconds(0.5);
    clock.BeginFrame();
    EXPECT_EQ(clock.FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);

    // Echo is off only around the call, to keep its output off stderr.
    engine::Log::SetEcho(false);
    clock.SetVirtualFrameSeconds(0); // refused
    engine::Log::SetEcho(true);
    EXPECT_DOUBLE_EQ(clock.VirtualFrameSeconds(), 0.5);
}

TEST(Clock, RealFramesMeasureTheWallClockButNeverJumpFar) {
    Clock clock(ClockMode::Real);
    clock.BeginFrame();
    EXPECT_GE(clock.DeltaTime(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // a stall longer than MAX_REAL_DELTA
    clock.BeginFrame();
    // The 0.4 second stall is cut to the cap for the frame step, while the time since startup
    // keeps the whole of it.
    EXPECT_FLOAT_EQ(clock.DeltaTime(), static_cast<float>(Clock::MAX_REAL_DELTA));
    EXPECT_GE(clock.RealTimeSinceStartup(), 0.4);
}

struct SecondsCase {
    const char* label;
    float given;
    double expected;
};

void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.label; }

class FloatSeconds : public ::testing::TestWithParam<SecondsCase> {};

// Compared exactly on purpose: 1.2f simply widened to double is about 1.20000005, and a tolerant
// check would let that pass.
TEST_P(FloatSeconds, ReadAsTheDecimalWritten) { EXPECT_EQ(Clock::Seconds(GetParam().given), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Values, FloatSeconds,
                         ::testing::Values(SecondsCase{"Decimal_1_2", 1.2f, 1.2},
                                           SecondsCase{"Decimal_0_12", 0.12f, 0.12},
                                           SecondsCase{"Decimal_30_1", 30.1f, 30.1}, SecondsCase{"Zero", 0, 0},
                                           SecondsCase{"Negative_IsZero", -1, 0},
                                           SecondsCase{"NaN_IsZero", std::nanf(""), 0}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
