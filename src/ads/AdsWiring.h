#pragma once

namespace engine {
class Engine;
} // namespace engine

class GameAds;
class GameAnalytics;

/// Gives a world its ads and analytics: GameAds and GameAnalytics owned by the world, provided as the
/// ScreenAdServices and MilestoneServices the screens use, the AdServices the game manager calls and the
/// RewardedVideoServices of the hint dialog and the retry screens.
struct AdsWiring {
    static void Provide(engine::Engine& world);
    /// What Provide made, or null.
    [[nodiscard]] static GameAds* Ads(const engine::Engine& world);
    [[nodiscard]] static GameAnalytics* Analytics(const engine::Engine& world);
};
