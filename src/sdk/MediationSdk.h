#pragma once

#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Listeners.h"
#include "sdk/SdkOverlay.h"

namespace engine {
class Node;
class Text;
} // namespace engine

namespace sdk {

/// Stand-in for the mediation ad SDK: an SDK key and initialisation, a banner per unit at the bottom centre,
/// full-screen interstitials and rewarded videos with a close control, and the mediation debugging screen.
///
/// As the real one: everything completes on later frames and reports through the callbacks below; a load
/// while one is loading or loaded is ignored; a shown ad is used up; showing an ad that is not ready, or while
/// another full-screen ad is up, fails to display. A rewarded video grants its reward only once it has played
/// to the end (StandInSettings::rewardedSeconds); closing it earlier hides it without one. When the app comes
/// back from the background, a created banner shows again whether or not the game hid it (the real SDK's
/// habit, which the game corrects). Fill, failures and delays come from StandInSettings.
class MediationSdk : public StandIn<MediationSdk>, public engine::IApplicationPauseHandler {
public:
    enum class BannerPosition { BottomCenter };
    /// Error codes of the stand-in's own failures.
    static constexpr int ERROR_NOT_INITIALIZED = -5;
    static constexpr int ERROR_NO_NETWORK = -1009;
    static constexpr int ERROR_NOT_READY = -24;
    static constexpr int ERROR_ALREADY_SHOWING = -23;
    static constexpr const char* REWARD_LABEL = "reward";
    static constexpr int REWARD_AMOUNT = 1;
    /// A banner that failed tries again after this long, as the real one refreshes.
    static constexpr float BANNER_RETRY_SECONDS = 30;
    static constexpr float INITIALIZE_SECONDS = 0.1f;
    // View sizes in design units.
    static constexpr float BANNER_WIDTH = 750;
    static constexpr float BANNER_HEIGHT = 100; // the 50-point strip at two units a point

    // Callbacks, by unit ("" for SdkInitialized).
    engine::Listeners<> SdkInitialized;
    engine::Listeners<std::string> BannerLoaded;
    engine::Listeners<std::string, int> BannerLoadFailed;
    engine::Listeners<std::string> InterstitialLoaded;
    engine::Listeners<std::string, int> InterstitialLoadFailed;
    engine::Listeners<std::string, int> InterstitialDisplayFailed;
    engine::Listeners<std::string> InterstitialDisplayed;
    engine::Listeners<std::string> InterstitialHidden;
    engine::Listeners<std::string> RewardedLoaded;
    engine::Listeners<std::string, int> RewardedLoadFailed;
    engine::Listeners<std::string, int> RewardedDisplayFailed;
    engine::Listeners<std::string> RewardedDisplayed;
    engine::Listeners<std::string> RewardedClicked;
    engine::Listeners<std::string> RewardedHidden;
    engine::Listeners<std::string, std::string, int> RewardReceived; // unit, reward label, amount

    void SetSdkKey(const std::string& key);
    /// Reports SdkInitialized a little later. A missing or malformed key is a warning (never the key).
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    /// The banner is on screen: wanted shown and loaded.
    [[nodiscard]] bool IsBannerVisible(const std::string& unit) const;

    void LoadInterstitial(const std::string& unit);
    [[nodiscard]] bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);

    void LoadRewardedAd(const std::string& unit);
    [[nodiscard]] bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);

    void ShowMediationDebugger();
    /// The back key while a full-screen view (an ad or the debugger) is up: it belongs to that view, which
    /// closes where its close control is showing (a video closed so grants nothing) and else stays. False
    /// when nothing full-screen is up.
    [[nodiscard]] bool TakeBackKey();

    /// Loads asked for so far, by unit (tests count retries with it).
    [[nodiscard]] int LoadRequests(const std::string& unit) const;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        State state = State::Idle;
        int loads = 0;
    };
    struct Banner {
        bool loaded = false;
        bool shown = false;
        engine::Color background = engine::Color::Black();
        engine::WeakRef<engine::Node> view;
    };
    enum class Kind { Interstitial, Rewarded };

    std::string _key;
    bool _initializing = false;
    bool _initialized = false;
    std::map<std::string, Unit> _units;
    std::map<std::string, Banner> _banners;
    engine::WeakRef<engine::Node> _fullScreen; // the interstitial or video on screen
    std::string _fullScreenUnit;
    Kind _fullScreenKind = Kind::Interstitial;
    bool _rewardGranted = false;

    void LoadFullScreen(Kind kind, const std::string& unit);
    void ShowFullScreen(Kind kind, const std::string& unit);
    void CloseFullScreen(Kind kind);
    void LoadBanner(const std::string& unit);
    void RefreshBanner(const std::string& unit);
    [[nodiscard]] AdBehaviour& Behaviour(Kind kind);
    /// 0 when a load fills, else its error code (no SDK start, no network, or the settings' failure).
    [[nodiscard]] int LoadError(bool initialized, AdBehaviour& behaviour) const;
    [[nodiscard]] static const char* Name(Kind kind) { return kind == Kind::Rewarded ? "rewarded" : "interstitial"; }
};

} // namespace sdk
