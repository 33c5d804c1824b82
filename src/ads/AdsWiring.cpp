/*
 * Connects the game's service interfaces to one GameAds and one GameAnalytics per world. GameAds
 * and GameAnalytics serve the screens directly, while two small adapters forward the calls of the
 * game manager and of the reward dialogs to the same two objects. State such as the reward
 * callback therefore has a single home, whichever interface a call comes through.
 */
#include "ads/AdsWiring.h"

#include "ads/GameAds.h"
#include "ads/GameAnalytics.h"
#include "core/DialogAdServices.h"
#include "core/GameServices.h"
#include "engine/Engine.h"

namespace {

/// The game manager's calls, carried out by the world's ads and analytics.
class GameAdServices : public AdServices {
public:
    // Holds plain references, so both objects must outlive the adapter; the world owns all three.
    GameAdServices(GameAds& ads, GameAnalytics& analytics) : _ads(ads), _analytics(analytics) {}

    void InitializeGameAnalytics() override { _analytics.InitializeGameAnalytics(); }
    void LoadHouseAdCodes() override { _ads.LoadHouseAd(); }
    void OpenMediationDebugger() override { _ads.OpenMediationDebugger(); }
    void StartEventAnalytics() override { _analytics.StartEventAnalytics(); }
    void SetupRectangleSlot(int slot) override { _ads.SetupRectangleSlot(slot); }
    void SetupAdgSlot() override { _ads.SetupAdgSlot(); }
    void LogAnalyticsEvent(const std::string& event) override { _analytics.LogEvent(event); }
    void HideRectangle() override { _ads.HideRectangle(); }
    void HideTrapRectangle() override { _ads.HideTrapRectangle(); }
    void ShowBanner() override { _ads.ShowBanner(); }
    void HideBanner() override { _ads.HideBanner(); }
    void ShowInterstitial() override { _ads.ShowInterstitial(); }

private:
    GameAds& _ads;
    GameAnalytics& _analytics;
};

/// The hint dialog's and the retry screens' rewarded video, over the world's ads.
class DialogAds : public RewardedVideoServices {
public:
    explicit DialogAds(GameAds& ads) : _ads(ads) {}

    // Only passed on: the adapter keeps no copy, and a later callback set through any route
    // replaces this one in the ad manager.
    void SetRewardCallback(std::function<void()> callback) override { _ads.SetRewardCallback(std::move(callback)); }
    void ShowRewardedAd() override { _ads.ShowRewardedAd(); }

private:
    GameAds& _ads;
};

} // namespace

// The order matters: the adapters take references to the ads and the analytics, so those two are
// made first. Each interface is registered as a pointer to an object the world already owns.
void AdsWiring::Provide(engine::Engine& world) {
    // The slot draws follow the world's generator, so that a seeded run draws the same slots.
    GameAds& ads = world.Own<GameAds>(world, world.GetRandom().Bits());
    GameAnalytics& analytics = world.Own<GameAnalytics>(world);
    world.Provide<ScreenAdServices>(&ads);
    world.Provide<MilestoneServices>(&analytics);
    world.Provide<AdServices>(&world.Own<GameAdServices>(ads, analytics));
    world.Provide<RewardedVideoServices>(&world.Own<DialogAds>(ads));
}

// Finds the object by its concrete type, so callers need not go through one of the interfaces.
GameAds* AdsWiring::Ads(const engine::Engine& world) { return world.Part<GameAds>(); }

GameAnalytics* AdsWiring::Analytics(const engine::Engine& world) { return world.Part<GameAnalytics>(); }
