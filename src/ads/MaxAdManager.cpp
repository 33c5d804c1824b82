/*
 * Keeps an interstitial, a rewarded video and a banner going through a cycle of load, show and
 * reload that is driven by the SDK's events. AwakeSingleton reads the ids and the key, Start hands
 * over the key and initializes the SDK, and OnSdkInitialized then subscribes to the ad events and
 * makes the first requests. Showing a full-screen ad pauses the music, and the event of its
 * closing resumes it and requests the next ad. The banner follows the ShownBanner flag instead,
 * which outlives single loads and app pauses.
 */
#include "ads/MaxAdManager.h"

#include <optional>

#include "content/AdvertisementData.h"
#include "content/SdkSettingData.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "sdk/MediationSdk.h"
#include "ui/SoundManager.h"

COMPONENT_CLASS(MaxAdManager, b) {
    b.Method("ShowInterstitial", &MaxAdManager::ShowInterstitial);
    b.Method("ShowRewardedAd", &MaxAdManager::ShowRewardedAd);
    b.Method("ShowBanner", &MaxAdManager::ShowBanner);
    b.Method("HideBanner", &MaxAdManager::HideBanner);
    b.Method("LoadInterstitial", &MaxAdManager::LoadInterstitial);
    b.Method("LoadRewardedAd", &MaxAdManager::LoadRewardedAd);
}

using engine::Log;

sdk::MediationSdk* MaxAdManager::Sdk() const { return sdk::MediationSdk::Instance(*this); }

// Has to run before Start, which passes MaxSdkKey on. A record that fails to load leaves its
// members as they were.
void MaxAdManager::AwakeSingleton() {
    if (std::optional<AdvertisementData> data = AdvertisementData::Load(GetServices().assets)) {
        BannerAdUnitId = data->IOS.MAX_BANNER;
        InterstitialAdUnitId = data->IOS.MAX_INTERSTIAL;
        RewardedAdUnitId = data->IOS.MAX_REWARD;
        AOSBannerAdUnitId = data->ANDROID.MAX_BANNER;
        AOSInterstitialAdUnitId = data->ANDROID.MAX_INTERSTIAL;
        AOSRewardedAdUnitId = data->ANDROID.MAX_REWARD;
    }
    if (std::optional<SdkSettingData> keys = SdkSettingData::Load(GetServices().assets)) MaxSdkKey = keys->MAX_SDK_KEY;
}

void MaxAdManager::Start() {
    sdk::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // The handler is attached and the key set before Initialize, so the notification cannot arrive
    // unheard or the SDK start without its key.
    sdk->SdkInitialized.Add(*this, [this] { OnSdkInitialized(); });
    sdk->SetSdkKey(MaxSdkKey);
    sdk->Initialize();
    // The banner is wanted from the start, so its first load brings it up unless HideBanner came
    // before. Without an SDK the early return leaves the flag false.
    ShownBanner = true;
}

// Meant to run once, since another run would add every handler again. The three set-up methods use
// Sdk() without a null check and rely on being called from the SDK's own event.
void MaxAdManager::OnSdkInitialized() {
    Log::Info("MAX === On Sdk Initialized Event");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void MaxAdManager::PauseMusic(bool paused) const {
    SoundManager* sound = SoundManager::Find(*this);
    if (!sound) return;
    if (paused) {
        sound->Pause(MUSIC);
    } else {
        sound->UnPause(MUSIC);
    }
}

// --- interstitial ---

void MaxAdManager::InitializeInterstitialAds() {
    Log::Info("MAX === Initialize Interstitial Ads");
    sdk::MediationSdk* sdk = Sdk();
    sdk->InterstitialLoaded.Add(*this, [](const std::string&) { Log::Info("MAX === On Interstitial Loaded Event"); });
    sdk->InterstitialLoadFailed.Add(*this, [this](const std::string& unit, int code) {
        Log::Info("MAX === On Interstitial Failed Event / adunitID = " + unit +
                  " / errorcode = " + std::to_string(code));
        // The wait keeps failing loads from following each other without a pause: a failure at
        // second 0 asks again at second 10, and one right after that at second 20.
        Invoke("LoadInterstitial", INTERSTITIAL_RETRY_SECONDS, [this] { LoadInterstitial(); });
    });
    sdk->InterstitialDisplayFailed.Add(*this, [this](const std::string&, int) {
        Invoke("LoadInterstitial", INTERSTITIAL_RETRY_SECONDS, [this] { LoadInterstitial(); });
    });
    // A shown ad is used up, so the next one is requested as soon as this one closes, to be ready
    // for the following ShowInterstitial.
    sdk->InterstitialHidden.Add(*this, [this](const std::string&) {
        PauseMusic(false);
        LoadInterstitial();
    });
    LoadInterstitial();
}

void MaxAdManager::LoadInterstitial() {
    if (sdk::MediationSdk* sdk = Sdk()) sdk->LoadInterstitial(AOSInterstitialAdUnitId);
}

void MaxAdManager::ShowInterstitial() {
    sdk::MediationSdk* sdk = Sdk();
    // Returns before the music is paused, because without a showing no closing event would resume
    // it. Nothing is requested here either; the load and retry handlers see to that.
    if (!sdk || !sdk->IsInterstitialReady(AOSInterstitialAdUnitId)) {
        Log::Info("Ad not ready");
        return;
    }
    PauseMusic(true);
    Log::Info("Showing");
    sdk->ShowInterstitial(AOSInterstitialAdUnitId);
}

// --- rewarded video ---

void MaxAdManager::InitializeRewardedAds() {
    Log::Info("MAX === Initialize Rewarded Ads");
    sdk::MediationSdk* sdk = Sdk();
    sdk->RewardedLoaded.Add(*this, [](const std::string&) { Log::Info("MAX === On Rewarded Ad Loaded Event"); });
    sdk->RewardedLoadFailed.Add(*this, [this](const std::string& unit, int code) {
        Log::Info("MAX === On Rewarded Ad Failed Event / adunitID = " + unit +
                  " / errorcode = " + std::to_string(code));
        Invoke("LoadRewardedAd", REWARDED_RETRY_SECONDS, [this] { LoadRewardedAd(); });
    });
    sdk->RewardedDisplayFailed.Add(*this, [this](const std::string&, int) { LoadRewardedAd(); });
    sdk->RewardedDisplayed.Add(*this, [](const std::string&) {});
    sdk->RewardedClicked.Add(*this, [](const std::string&) {});
    sdk->RewardedHidden.Add(*this, [this](const std::string&) {
        PauseMusic(false);
        LoadRewardedAd();
    });
    // The grant and the closing are separate events, and either one resumes the music and requests
    // a video. A video closed without a grant reaches only RewardedHidden, so RewardCallback does
    // not run.
    sdk->RewardReceived.Add(*this, [this](const std::string&, const std::string&, int) {
        PauseMusic(false);
        if (RewardCallback) {
            // The action may set a new callback (a screen asking again); run the one that was set.
            std::function<void()> reward = RewardCallback;
            // Calling the copy also keeps the running function alive: assigning to RewardCallback
            // from inside it would otherwise destroy the closure being executed.
            reward();
        }
        LoadRewardedAd();
    });
    LoadRewardedAd();
}

void MaxAdManager::LoadRewardedAd() {
    if (sdk::MediationSdk* sdk = Sdk()) sdk->LoadRewardedAd(AOSRewardedAdUnitId);
}

bool MaxAdManager::IsRewardedMovieReady() const {
    const sdk::MediationSdk* sdk = sdk::MediationSdk::Find(*this);
    return sdk && sdk->IsRewardedAdReady(AOSRewardedAdUnitId);
}

// Only starts the video; the reward comes later through RewardReceived, so RewardCallback has to
// be set before the grant.
void MaxAdManager::ShowRewardedAd() {
    sdk::MediationSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRewardedAdReady(AOSRewardedAdUnitId)) {
        Log::Info("Ad not ready");
        return;
    }
    PauseMusic(true);
    Log::Info("Showing");
    sdk->ShowRewardedAd(AOSRewardedAdUnitId);
}

// --- banner ---

void MaxAdManager::InitializeBannerAds() {
    Log::Info("MAX === Initialize Banner Ads");
    sdk::MediationSdk* sdk = Sdk();
    // Goes through ShowBanner and its flag check, so a load that finishes after a screen hid the
    // banner does not bring it back.
    sdk->BannerLoaded.Add(*this, [this](const std::string&) {
        Log::Info("MAX === On Banner Loaded Event");
        ShowBanner();
    });
    sdk->BannerLoadFailed.Add(*this, [](const std::string&, int code) {
        Log::Info("MAX === On Banner Failed Event = " + std::to_string(code));
    });
    sdk->CreateBanner(AOSBannerAdUnitId, sdk::MediationSdk::BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(AOSBannerAdUnitId, {0, 0, 0, 1});
}

void MaxAdManager::ShowBanner() {
    Log::Info("### Max === ShowBanner");
    // The flag is only read here. After a HideBanner the caller must set ShownBanner to true
    // first, or this call ends without showing anything.
    if (!ShownBanner) {
        Log::Info("### Max === ShowBanner Return");
        return;
    }
    if (sdk::MediationSdk* sdk = Sdk()) sdk->ShowBanner(AOSBannerAdUnitId);
}

void MaxAdManager::HideBanner() {
    Log::Info("### Max === HideBanner");
    // Cleared even when there is no SDK, so later loads and resumes also treat the banner as
    // unwanted.
    ShownBanner = false;
    if (sdk::MediationSdk* sdk = Sdk()) sdk->HideBanner(AOSBannerAdUnitId);
}

void MaxAdManager::OpenMediationDebugger() {
    if (sdk::MediationSdk* sdk = Sdk()) sdk->ShowMediationDebugger();
}

// --- lifecycle ---

void MaxAdManager::OnApplicationPause(bool paused) {
    if (paused) {
        Log::Info("### MaxAdManager applicationWillResignActive or onPause");
        return;
    }
    Log::Info("### MaxAdManager applicationDidBecomeActive or onResume");
    if (!ShownBanner) Invoke("HideBanner", RESUME_HIDE_SECONDS, [this] { HideBanner(); });
}
