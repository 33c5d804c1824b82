// The slowest frames of a run are named with their screen, their place in the run and on the screen, and what
// they spent their time on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/FrameStats.h"

namespace {

using engine::FrameStats;
using engine::FrameWork;

FrameWork Work(double load, double scale) {
    FrameWork w;
    w.ms[FrameWork::Load] = load;
    w.ms[FrameWork::Scale] = scale;
    return w;
}

TEST(FrameStats, TheSlowestFramesAreKeptWithTheirScreenPlaceAndWork) {
    FrameStats stats;
    // Many quick frames around three slow ones; more frames than are kept.
    for (int i = 0; i < 40; ++i)
        stats.Record("TopLayer", 1 + 0.01 * i, true);
    stats.Record("PlayLayer", 20, true, Work(12, 5));
    for (int i = 0; i < 10; ++i)
        stats.Record("PlayLayer", 0.5, false);
    stats.Record("PlayLayer", 18, true, Work(0, 9));
    stats.Record("", 30, true);

    const std::vector<FrameStats::Frame>& worst = stats.Worst();
    ASSERT_EQ(worst.size(), FrameStats::WORST_KEPT);
    struct Expected {
        const char* screen;
        std::size_t index, screenIndex;
        double ms, load, scale;
    };
    const Expected expected[] = {
        {"(none)", 52, 0, 30, 0, 0}, {"PlayLayer", 40, 0, 20, 12, 5}, {"PlayLayer", 51, 11, 18, 0, 9}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(worst[i].screen, expected[i].screen);
        EXPECT_EQ(worst[i].index, expected[i].index);
        EXPECT_EQ(worst[i].screenIndex, expected[i].screenIndex);
        EXPECT_DOUBLE_EQ(worst[i].ms, expected[i].ms);
        EXPECT_DOUBLE_EQ(worst[i].work.ms[FrameWork::Load], expected[i].load);
        EXPECT_DOUBLE_EQ(worst[i].work.ms[FrameWork::Scale], expected[i].scale);
    }
    // The rest are the slowest of the quick ones, slowest first.
    for (std::size_t i = 3; i < worst.size(); ++i) {
        EXPECT_EQ(worst[i].screen, "TopLayer");
        EXPECT_GE(worst[i - 1].ms, worst[i].ms);
    }
    EXPECT_DOUBLE_EQ(worst.back().ms, 1 + 0.01 * (40 - (FrameStats::WORST_KEPT - 3)));

    const nlohmann::json report = nlohmann::json::parse(stats.Json());
    const nlohmann::json& play = report["screens"]["PlayLayer"]["worst_frame"];
    EXPECT_EQ(play["screen_frame"], 0);
    EXPECT_DOUBLE_EQ(play["load_ms"].get<double>(), 12);
    EXPECT_DOUBLE_EQ(play["scale_ms"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(play["other_ms"].get<double>(), 3) << "what the named kinds leave of the frame";
    EXPECT_EQ(report["worst_frames"].size(), FrameStats::WORST_KEPT);
    EXPECT_EQ(report["worst_frames"][1]["frame"], 40);
}

} // namespace
