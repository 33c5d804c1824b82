#pragma once

#include "ads/GameAds.h"
#include "core/GameServices.h"

/// The world's ads with their own cadences, counting the interstitials, rectangles and traps the loop asks for
/// in place of showing them.
class CountingAds : public GameAds {
public:
    int interstitials = 0;
    int rectangles = 0;
    int traps = 0;
    explicit CountingAds(engine::Engine& world) : GameAds(world, 1) {}
    void ShowInterstitial() override { ++interstitials; }
    int CheckRectangleAdPercent(bool) override { return 0; }
    void ShowRectangle(int, RectanglePosition, engine::Node*) override { ++rectangles; }
    void ShowTrapRectangle(int) override { ++traps; }
};

/// The game manager's own ad calls do nothing.
class QuietAds : public AdServices {};
