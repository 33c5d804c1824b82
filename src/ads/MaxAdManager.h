#pragma once

#include <functional>
#include <string>

#include "engine/platform/AppLifecycle.h"
#include "engine/scene/SingletonComponent.h"

namespace sdk {
class MediationSdk;
} // namespace sdk

/// Drives the mediation ad SDK: one interstitial, one rewarded video and one banner at the bottom centre.
/// It keeps an interstitial and a video loaded at all times (reloading after every showing, retrying after
/// failures: the interstitial after 10 s, the video after 3 s), mutes the music while a full-screen ad is up,
/// hands the reward to the screen that asked last, and remembers whether the banner is wanted
/// (ShownBanner), so that it stays hidden where a screen hid it.
class MaxAdManager : public SingletonComponent<MaxAdManager>, public engine::IApplicationPauseHandler {
public:
    static constexpr float INTERSTITIAL_RETRY_SECONDS = 10;
    static constexpr float REWARDED_RETRY_SECONDS = 3;
    /// After a resume an unwanted banner is hidden again this much later.
    static constexpr float RESUME_HIDE_SECONDS = 0.5f;
    static constexpr const char* MUSIC = "bgk_music";

    /// The SDK key, from the SdkSettingData record (a secret: it goes to the SDK only).
    std::string MaxSdkKey;
    // The other platform's units, stored only; and the units every request uses.
    std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;
    std::string AOSBannerAdUnitId, AOSInterstitialAdUnitId, AOSRewardedAdUnitId;
    /// The banner is wanted on screen now.
    bool ShownBanner = false;
    /// Runs when the rewarded video grants its reward; the last one set wins, it is never cleared.
    std::function<void()> RewardCallback;

    MaxAdManager() = default;
    /// A copy takes no run-time state.
    MaxAdManager(const MaxAdManager& other) : SingletonComponent(other) {}

    void ShowInterstitial();
    void ShowRewardedAd();
    [[nodiscard]] bool IsRewardedMovieReady() const;
    /// Shows the banner only while ShownBanner; GameManager.ShowBanner wants it first.
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void OpenMediationDebugger();

    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void AwakeSingleton() override;

private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void PauseMusic(bool paused) const;
    [[nodiscard]] sdk::MediationSdk* Sdk() const;
};
