#include "sdk/MediationSdk.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/AdViews.h"

namespace sdk {
namespace {

constexpr std::size_t SDK_KEY_LENGTH = 86;

bool WellFormedKey(const std::string& key) {
    return key.size() == SDK_KEY_LENGTH &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; });
}

void Say(const std::string& text) { engine::Log::Info("[MediationSdk] " + text); }

float Delay(const AdBehaviour& b) { return static_cast<float>(b.loadSeconds); }

constexpr const char* STATE_NAMES[] = {"idle", "loading", "ready", "showing"};

} // namespace

void MediationSdk::SetSdkKey(const std::string& key) { _key = key; }

void MediationSdk::Initialize() {
    if (_initialized || _initializing) return;
    if (!WellFormedKey(_key)) engine::Log::Warning("[MediationSdk] the SDK key is missing or malformed");
    _initializing = true;
    Invoke("Initialize", INITIALIZE_SECONDS, [this] {
        _initializing = false;
        _initialized = true;
        Say("initialised");
        SdkInitialized.Notify();
    });
}

int MediationSdk::LoadRequests(const std::string& unit) const {
    auto it = _units.find(unit);
    return it == _units.end() ? 0 : it->second.loads;
}

int MediationSdk::LoadError(bool initialized, AdBehaviour& behaviour) const {
    if (!initialized) return ERROR_NOT_INITIALIZED;
    if (!Online()) return ERROR_NO_NETWORK;
    return behaviour.TakeLoad() ? 0 : behaviour.errorCode;
}

AdBehaviour& MediationSdk::Behaviour(Kind kind) {
    return kind == Kind::Rewarded ? Settings().rewarded : Settings().interstitial;
}

// --- interstitial and rewarded ---

void MediationSdk::LoadInterstitial(const std::string& unit) { LoadFullScreen(Kind::Interstitial, unit); }
void MediationSdk::LoadRewardedAd(const std::string& unit) { LoadFullScreen(Kind::Rewarded, unit); }
void MediationSdk::ShowInterstitial(const std::string& unit) { ShowFullScreen(Kind::Interstitial, unit); }
void MediationSdk::ShowRewardedAd(const std::string& unit) { ShowFullScreen(Kind::Rewarded, unit); }

bool MediationSdk::IsInterstitialReady(const std::string& unit) const {
    auto it = _units.find(unit);
    return it != _units.end() && it->second.state == State::Ready;
}

bool MediationSdk::IsRewardedAdReady(const std::string& unit) const { return IsInterstitialReady(unit); }

void MediationSdk::LoadFullScreen(Kind kind, const std::string& unit) {
    Unit& u = _units[unit];
    if (u.state != State::Idle) return; // loading, loaded or on screen already
    ++u.loads;
    u.state = State::Loading;
    AdBehaviour& behaviour = Behaviour(kind);
    const bool initialized = _initialized;
    Invoke(std::string("Load:") + unit, Delay(behaviour), [this, kind, unit, initialized] {
        Unit& done = _units[unit];
        AdBehaviour& b = Behaviour(kind);
        const int code = LoadError(initialized, b);
        if (code == 0) {
            done.state = State::Ready;
            Say(std::string(Name(kind)) + " " + unit + " loaded");
            (kind == Kind::Rewarded ? RewardedLoaded : InterstitialLoaded).Notify(unit);
            return;
        }
        done.state = State::Idle;
        Say(std::string(Name(kind)) + " " + unit + " failed to load (" + std::to_string(code) + ")");
        (kind == Kind::Rewarded ? RewardedLoadFailed : InterstitialLoadFailed).Notify(unit, code);
    });
}

void MediationSdk::ShowFullScreen(Kind kind, const std::string& unit) {
    auto displayFailed = [this, kind, unit](int code) {
        Say(std::string(Name(kind)) + " " + unit + " failed to display (" + std::to_string(code) + ")");
        Invoke(std::string("DisplayFailed:") + unit, 0, [this, kind, unit, code] {
            (kind == Kind::Rewarded ? RewardedDisplayFailed : InterstitialDisplayFailed).Notify(unit, code);
        });
    };
    Unit& u = _units[unit];
    if (u.state != State::Ready) return displayFailed(ERROR_NOT_READY);
    if (_fullScreen) return displayFailed(ERROR_ALREADY_SHOWING);
    if (Behaviour(kind).displayFails) {
        u.state = State::Idle; // a failed showing uses the ad up
        return displayFailed(Behaviour(kind).errorCode);
    }
    u.state = State::Showing;
    _fullScreenUnit = unit;
    _fullScreenKind = kind;
    _rewardGranted = false;

    const bool rewarded = kind == Kind::Rewarded;
    engine::Node* view =
        views::Panel(ViewRoot(), rewarded ? "Rewarded" : "Interstitial", ViewPlace::FullScreen, {},
                     rewarded ? engine::Color{0.05f, 0.08f, 0.16f, 1} : engine::Color{0.1f, 0.1f, 0.1f, 1});
    views::Caption(*view, "title", rewarded ? "動画広告" : "広告", 64, 0.6f, 0.75f);
    views::Caption(*view, "message", rewarded ? "最後まで見ると報酬がもらえます" : "×で閉じてください", 34, 0.4f,
                   0.55f);
    views::Caption(*view, "unit", unit, 24, 0.05f, 0.1f);
    views::CloseButton(*view, [this, kind] { CloseFullScreen(kind); });
    if (rewarded) {
        views::OnTap(*view, [this, unit] {
            Say("rewarded " + unit + " clicked");
            RewardedClicked.Notify(unit);
        });
        Invoke("GrantReward", static_cast<float>(Settings().rewardedSeconds), [this, unit] {
            if (!_fullScreen || _fullScreenUnit != unit) return;
            _rewardGranted = true;
            if (engine::Node* message = _fullScreen->Find("message")) {
                message->GetComponent<engine::Text>()->SetText("報酬を獲得しました。×で閉じてください");
            }
            Say("rewarded " + unit + " played to the end");
            RewardReceived.Notify(unit, REWARD_LABEL, REWARD_AMOUNT);
        });
    }
    _fullScreen = view->Ref();
    Say(std::string(Name(kind)) + " " + unit + " shown");
    (rewarded ? RewardedDisplayed : InterstitialDisplayed).Notify(unit);
}

void MediationSdk::CloseFullScreen(Kind kind) {
    engine::Node* view = _fullScreen.Get();
    if (!view) return;
    const std::string unit = _fullScreenUnit;
    CancelInvoke("GrantReward");
    view->Destroy();
    _fullScreen.Reset();
    _fullScreenUnit.clear();
    _units[unit].state = State::Idle;
    if (kind == Kind::Rewarded && !_rewardGranted) Say("rewarded " + unit + " closed before its end");
    Say(std::string(Name(kind)) + " " + unit + " hidden");
    (kind == Kind::Rewarded ? RewardedHidden : InterstitialHidden).Notify(unit);
}

// --- banner ---

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition) {
    Banner& banner = _banners[unit];
    if (banner.view) return;
    engine::Node* view =
        views::Panel(ViewRoot(), "Banner", ViewPlace::Bottom, {BANNER_WIDTH, BANNER_HEIGHT}, banner.background);
    views::Caption(*view, "label", "広告バナー", 30);
    view->SetActive(false);
    banner.view = view->Ref();
    LoadBanner(unit);
}

void MediationSdk::LoadBanner(const std::string& unit) {
    ++_units[unit].loads;
    const bool initialized = _initialized;
    Invoke(std::string("LoadBanner:") + unit, Delay(Settings().banner), [this, unit, initialized] {
        Banner& banner = _banners[unit];
        AdBehaviour& b = Settings().banner;
        const int code = LoadError(initialized, b);
        if (code == 0) {
            banner.loaded = true;
            RefreshBanner(unit);
            Say("banner " + unit + " loaded");
            BannerLoaded.Notify(unit);
            return;
        }
        Say("banner " + unit + " failed to load (" + std::to_string(code) + ")");
        BannerLoadFailed.Notify(unit, code);
        Invoke(std::string("RetryBanner:") + unit, BANNER_RETRY_SECONDS, [this, unit] { LoadBanner(unit); });
    });
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    Banner& banner = _banners[unit];
    banner.background = color;
    if (engine::Node* view = banner.view.Get()) view->GetComponent<engine::Image>()->color = color;
}

void MediationSdk::ShowBanner(const std::string& unit) {
    _banners[unit].shown = true;
    RefreshBanner(unit);
}

void MediationSdk::HideBanner(const std::string& unit) {
    _banners[unit].shown = false;
    RefreshBanner(unit);
}

bool MediationSdk::IsBannerVisible(const std::string& unit) const {
    auto it = _banners.find(unit);
    if (it == _banners.end()) return false;
    const engine::Node* view = it->second.view.Get();
    return view && view->ActiveSelf();
}

void MediationSdk::RefreshBanner(const std::string& unit) {
    Banner& banner = _banners[unit];
    if (engine::Node* view = banner.view.Get()) view->SetActive(banner.shown && banner.loaded);
}

// --- debugger and lifecycle ---

void MediationSdk::ShowMediationDebugger() {
    if (ViewRoot().Find("MediationDebugger")) return;
    engine::Node* view =
        views::Panel(ViewRoot(), "MediationDebugger", ViewPlace::FullScreen, {}, {0.12f, 0.12f, 0.14f, 0.97f});
    views::Caption(*view, "title", "Mediation Debugger", 48, 0.85f, 0.92f);
    std::string lines = std::string("SDK: ") + (_initialized ? "initialised" : "not initialised") + "\n";
    for (const auto& [unit, u] : _units) {
        lines += unit + ": " + STATE_NAMES[static_cast<int>(u.state)] + ", " + std::to_string(u.loads) + " loads\n";
    }
    views::Caption(*view, "units", lines, 28, 0.2f, 0.8f);
    views::CloseButton(*view, [ref = view->Ref()] {
        if (engine::Node* v = ref.Get()) v->Destroy();
    });
    Say("mediation debugger shown");
}

bool MediationSdk::TakeBackKey() {
    engine::Node* view = _fullScreen.Get();
    if (!view) view = ViewRoot().Find("MediationDebugger");
    if (!view) return false;
    const engine::Node* close = view->Find("btn_close");
    if (!close || !close->ActiveInHierarchy()) return true;
    if (view == _fullScreen.Get())
        CloseFullScreen(_fullScreenKind);
    else
        view->Destroy();
    return true;
}

void MediationSdk::OnApplicationPause(bool paused) {
    if (paused) return;
    // The real SDK puts its banners back up when the app returns, whatever the game asked for.
    for (auto& [unit, banner] : _banners) {
        if (!banner.view) continue;
        banner.shown = true;
        RefreshBanner(unit);
    }
}

void MediationSdk::OnDestroy() {
    _fullScreen.Reset();
    _banners.clear();
}

} // namespace sdk
