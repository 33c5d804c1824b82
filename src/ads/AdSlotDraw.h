#pragma once

#include <array>
#include <cstdint>

struct Status;

/// The weighted draw of a rectangle ad slot. With the weights r1 to r5 of the rectangle SDK's slots and g
/// of the second SDK, and a draw b from 1 to 100, the result is the highest n whose weight is not 0 and
/// whose range holds b (ranges of the running sums, closed at both ends, so a shared end goes to the later
/// slot), else 0. Results 3 to 5 all mean the second SDK's slot.
struct AdSlotDraw {
    static constexpr int LOWEST = 1;
    static constexpr int HIGHEST = 100;

    struct Weights {
        std::array<std::int64_t, 5> ratio{}; // r1 to r5
        std::int64_t adg = 0;                // g
    };

    /// The ordinary weights of the remote status, or the trap weights.
    [[nodiscard]] static Weights From(const Status& status, bool trapFlag);
    /// The slot for draw `b`.
    [[nodiscard]] static int Pick(const Weights& weights, int b);
};
