// The weighted draw of a rectangle slot: which slot every draw from 1 to 100 gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdSlotDraw.h"
#include "content/Status.h"

namespace {

// An inclusive run of draws that must all give the same slot.
struct Range {
    int from, to, slot;
};

// The weights list five ratios and then g; slots 0 to 4 belong to the ratios and slot 5 to g.
struct Case {
    const char* name;
    AdSlotDraw::Weights weights;
    std::vector<Range> expected; // covers 1 to 100
};

// The weights add up to range ends, and a draw equal to an end belongs to the next slot with a
// weight: 30/30/40 has ends 30, 60 and 100, so 30 gives slot 1 and 60 gives slot 2. The last end
// stays with its own slot, and draws beyond it fall back to slot 0.
TEST(AdSlotDraw, EveryDrawFallsInTheRangeOfItsSlot) {
    const Case cases[] = {
        {"all weights 0", {{0, 0, 0, 0, 0}, 0}, {{1, 100, 0}}},
        {"only r1 set", {{100, 0, 0, 0, 0}, 0}, {{1, 100, 0}}},
        {"r1 = 0, r2 = 100", {{0, 100, 0, 0, 0}, 0}, {{1, 100, 1}}},
        {"30/30/40", {{30, 30, 40, 0, 0}, 0}, {{1, 29, 0}, {30, 59, 1}, {60, 100, 2}}},
        {"20/0/80: a zero weight opens no range", {{20, 0, 80, 0, 0}, 0}, {{1, 19, 0}, {20, 100, 2}}},
        {"50/50: the shared end goes to the later slot", {{50, 50, 0, 0, 0}, 0}, {{1, 49, 0}, {50, 100, 1}}},
        {"weights adding to 60, g = 0", {{20, 20, 20, 0, 0}, 0}, {{1, 19, 0}, {20, 39, 1}, {40, 60, 2}, {61, 100, 0}}},
        {"r4, r5 and g all end in the second SDK",
         {{10, 0, 0, 20, 30}, 40},
         {{1, 9, 0}, {10, 29, 3}, {30, 59, 4}, {60, 100, 5}}},
        {"the standard edition's weights",
         {{40, 30, 20, 0, 0}, 10},
         {{1, 39, 0}, {40, 69, 1}, {70, 89, 2}, {90, 100, 5}}},
    };
    for (const Case& c : cases) {
        for (const Range& r : c.expected) {
            for (int b = r.from; b <= r.to; ++b)
                ASSERT_EQ(AdSlotDraw::Pick(c.weights, b), r.slot) << c.name << ", draw " << b;
        }
    }
}

// Each set gets values the other lacks, so a field read from the wrong set shows up as a wrong
// number.
TEST(AdSlotDraw, TheTrapFlagReadsTheTrapWeights) {
    Status status;
    status.AdmobRatio1 = 100;
    status.TrapAdmobRatio2 = 100;
    status.TrapAdgRatio = 7;
    const AdSlotDraw::Weights ordinary = AdSlotDraw::From(status, false);
    const AdSlotDraw::Weights trap = AdSlotDraw::From(status, true);
    EXPECT_EQ(ordinary.ratio[0], 100);
    EXPECT_EQ(ordinary.adg, 0);
    EXPECT_EQ(trap.ratio[0], 0);
    EXPECT_EQ(trap.ratio[1], 100);
    EXPECT_EQ(trap.adg, 7);
    // The zero first ratio opens no range, so even the lowest draw gives slot 1.
    EXPECT_EQ(AdSlotDraw::Pick(trap, 1), 1);
}

} // namespace
