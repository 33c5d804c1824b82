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

/// The hint dialog's rewarded video and the questionnaire's rectangles, over the world's ads.
class DialogAds : public RewardedVideoServices, public RectangleAdServices {
public:
    explicit DialogAds(GameAds& ads) : _ads(ads) {}

    void SetRewardCallback(std::function<void()> callback) override { _ads.SetRewardCallback(std::move(callback)); }
    void ShowRewardedAd() override { _ads.ShowRewardedAd(); }
    int CheckRectangleAdPercent(bool isTrap) override { return _ads.CheckRectangleAdPercent(isTrap); }
    void ShowRectangle(int slot, const std::string& placement) override {
        _ads.ShowRectangle(slot, Position(placement), nullptr);
    }
    void ShowRectangleIn(int slot, const std::string& placement, engine::Node* adFrame) override {
        _ads.ShowRectangle(slot, Position(placement), adFrame);
    }
    // The trap slots have one view each, in the middle of the screen, whatever the placement.
    void ShowTrapRectangle(int slot, const std::string&) override { _ads.ShowTrapRectangle(slot); }

private:
    GameAds& _ads;

    static RectanglePosition Position(const std::string& placement) {
        if (placement == "AfterResult") return RectanglePosition::AfterResult;
        if (placement == "BeforeResult") return RectanglePosition::BeforeResult;
        return RectanglePosition::QandA;
    }
};

} // namespace

void AdsWiring::Provide(engine::Engine& world) {
    GameAds& ads = world.Own<GameAds>(world);
    GameAnalytics& analytics = world.Own<GameAnalytics>(world);
    world.Provide<ScreenAdServices>(&ads);
    world.Provide<MilestoneServices>(&analytics);
    world.Provide<AdServices>(&world.Own<GameAdServices>(ads, analytics));
    DialogAds& dialogs = world.Own<DialogAds>(ads);
    world.Provide<RewardedVideoServices>(&dialogs);
    world.Provide<RectangleAdServices>(&dialogs);
}

GameAds* AdsWiring::Ads(const engine::Engine& world) { return world.Part<GameAds>(); }

GameAnalytics* AdsWiring::Analytics(const engine::Engine& world) { return world.Part<GameAnalytics>(); }
