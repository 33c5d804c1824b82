#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "core/ScreenAdServices.h"

namespace engine {
class Engine;
} // namespace engine

/// The ads of one world, over the ad managers of its scene (each found when needed; a missing one does
/// nothing): the slot draw with its own random generator, the cadences of interstitials and traps counted
/// with the game manager's counters against the remote status, the banner, the rewarded video and the house
/// ad. The world owns it (AdsWiring provides it).
class GameAds : public ScreenAdServices {
public:
    /// Delay of the retry screens' rectangle.
    static constexpr float RETRY_RECTANGLE_SECONDS = 0.5f;

    explicit GameAds(engine::Engine& world, std::uint32_t seed = std::random_device{}());

    // --- the game manager's start-up ---
    void LoadHouseAd();
    void OpenMediationDebugger();
    /// Rectangle slot 1, 2 or 3: its ordinary and trap managers.
    void SetupRectangleSlot(int slot);
    /// The second SDK's ordinary and trap managers.
    void SetupAdgSlot();

    // --- ScreenAdServices ---
    void ShowBanner() override;
    void HideBanner() override;
    [[nodiscard]] bool IsBannerWanted() const override;
    int CheckRectangleAdPercent(bool trapFlag) override;
    void ShowRectangle(int slot, RectanglePosition position, engine::Node* adFrame) override;
    void ShowTrapRectangle(int slot) override;
    void HideRectangle() override;
    void HideTrapRectangle() override;
    void ShowResultRectangle(bool newDraw, engine::Node* adFrame) override;
    void ShowFreshRectangle(RectanglePosition position, engine::Node* adFrame) override;
    std::unique_ptr<ITrapAd> TrapScreenShown(const TrapAdScreen& screen) override;
    bool CountInterstitial() override;
    void NextScreenShown(bool useRectangle, engine::Node* adFrame, bool newDraw) override;
    void RetryScreenShown(engine::Component& screen, engine::Node* adFrame, bool newDraw,
                          std::function<void()> ready) override;
    void ShowInterstitial() override;
    bool IsRewardedMovieReady() override;
    void SetRewardCallback(std::function<void()> callback) override;
    void ShowRewardedAd() override;

    /// Replaces the draw of b (1 to 100) for the slot draws, as a test fixes it.
    void SetDraw(std::function<int()> draw) { _draw = std::move(draw); }

    [[nodiscard]] engine::Engine& World() const { return _world; }

private:
    /// Hides the ordinary rectangle of one draw result.
    void HideRectangleOf(int slot);
    engine::Engine& _world;
    std::mt19937 _random;
    std::function<int()> _draw;

    template <class T, class Fn> void With(Fn fn) const;
};
