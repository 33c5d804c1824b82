#include "ads/AdSlotDraw.h"

#include "content/Status.h"

AdSlotDraw::Weights AdSlotDraw::From(const Status& s, bool trapFlag) {
    if (trapFlag) {
        return {{s.TrapAdmobRatio1, s.TrapAdmobRatio2, s.TrapAdmobRatio3, s.TrapAdmobRatio4, s.TrapAdmobRatio5},
                s.TrapAdgRatio};
    }
    return {{s.AdmobRatio1, s.AdmobRatio2, s.AdmobRatio3, s.AdmobRatio4, s.AdmobRatio5}, s.AdgRatio};
}

int AdSlotDraw::Pick(const Weights& w, int b) {
    int result = 0;
    std::int64_t sum = w.ratio[0]; // S1
    // Slots 2 to 5 by the rectangle SDK's weights, then the second SDK's; the highest range that holds b wins.
    for (int n = 1; n <= 5; ++n) {
        const std::int64_t weight = n < 5 ? w.ratio[static_cast<std::size_t>(n)] : w.adg;
        const std::int64_t from = sum;
        sum += weight;
        if (weight != 0 && from <= b && b <= sum) result = n;
    }
    return result;
}
