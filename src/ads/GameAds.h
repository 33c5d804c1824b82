#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "core/IGameAds.h"

/// The ads of a run, over the ad managers of the scene (each found when needed; a missing one does
/// nothing): the slot draw with its own random generator, the cadences of interstitials and traps counted
/// with the game manager's counters against the remote status, the banner, the rewarded video and the house
/// ad.
class GameAds : public IGameAds {
public:
    explicit GameAds(std::uint32_t seed = std::random_device{}());

    void LoadHouseAd() override;
    void OpenMediationDebugger() override;
    void SetupRectangleSlot(int slot) override;

    void ShowBanner() override;
    void HideBanner() override;

    int CheckRectangleAdPercent(bool trapFlag) override;
    void ShowRectangle(int slot, RectanglePosition position) override;
    void ShowTrapRectangle(int slot) override;
    void HideRectangle() override;
    void HideTrapRectangle() override;
    void ShowResultRectangle(bool newDraw) override;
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

    /// Delay of the retry screens' rectangle.
    static constexpr float RETRY_RECTANGLE_SECONDS = 0.5f;

private:
    std::mt19937 _random;
    std::function<int()> _draw;
};
