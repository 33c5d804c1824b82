/*
 * Keeps one preloaded ad view per RectanglePosition, in a list indexed by the position's value.
 * Setup throws the old views away and requests new ones; a finished load sets isLoaded, which
 * ShowRectangle demands, and a failed one clears it and schedules Setup again. Hiding a view also
 * reloads it, so the next showing has a new ad. The list holds weak references only, so each use
 * checks that the view still exists.
 */
#include "ads/RectangleManager.h"

#include <optional>

#include "content/AdvertisementData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "sdk/RectangleAdSdk.h"

COMPONENT_CLASS(RectangleManager, b) {
    b.Method("Setup", &RectangleManager::Setup);
    b.Method("HideRectangleAll", &RectangleManager::HideRectangleAll);
}

using engine::Log;

void RectangleManager::AwakeSingleton() {
    if (std::optional<AdvertisementData> data = AdvertisementData::Load(GetServices().assets)) {
        iOSAdUnitId = data->IOS.ADMOB_RECTANGLE;
        AndroidAdUnitId = data->ANDROID.ADMOB_RECTANGLE;
    }
    Log::Info("Admob Rectangle iOS Id 1:" + iOSAdUnitId);
    Log::Info("Admob Rectangle Android Id 1:" + AndroidAdUnitId);
    rectangleViewList.clear();
}

// Gives null when the list is too short, as before the first Setup, or when the view is gone. The
// cast holds because RequestRectangle, the only place that adds to the list, adds nothing but
// RectangleAdView references.
sdk::RectangleAdView* RectangleManager::View(RectanglePosition position) const {
    const auto index = static_cast<std::size_t>(position);
    return index < rectangleViewList.size() ? static_cast<sdk::RectangleAdView*>(rectangleViewList[index].Get())
                                            : nullptr;
}

void RectangleManager::Setup() {
    Log::Info("### Admob Setup Rectangle");
    // Cleared first, so ShowRectangle refuses until one of the new views has loaded.
    isLoaded = false;
    const GameManager* game = GameManager::Find(*this);
    // The test ids overwrite the members, so later rebuilds use them too.
    if (game && game->IsAdmobDebugMode) {
        iOSAdUnitId = sdk::RectangleAdSdk::TEST_UNIT_IOS;
        AndroidAdUnitId = sdk::RectangleAdSdk::TEST_UNIT_ANDROID;
        Log::Info(std::string("Admob Rectangle iOS Id Debug : ") + iOSAdUnitId);
        Log::Info(std::string("Admob Rectangle Android Id Debug : ") + AndroidAdUnitId);
    }
    if (!rectangleViewList.empty()) {
        Log::Info("### Admob rectangleViewList.Count : " + std::to_string(rectangleViewList.size()));
        // Clearing the list alone would drop only weak references and leave the views alive, so
        // each is destroyed first.
        for (const auto& ref : rectangleViewList) {
            if (auto* view = static_cast<sdk::RectangleAdView*>(ref.Get())) view->Destroy();
        }
        rectangleViewList.clear();
    }
    // One request per position in rising order makes the list index equal the position. An extra
    // RequestRectangle from elsewhere would append a view that no position reaches.
    for (int i = 0; i < static_cast<int>(RectanglePosition::Count); ++i)
        RequestRectangle();
}

void RectangleManager::RequestRectangle() {
    Log::Info("### Admob Request Rectangle");
    sdk::RectangleAdSdk* rectangles = sdk::RectangleAdSdk::Instance(*this);
    if (!rectangles) return;
    sdk::RectangleAdView& view = rectangles->CreateView(AndroidAdUnitId, sdk::RectangleAdSdk::Position::Bottom);
    // The handlers are attached before LoadAd, so that no result is missed.
    view.Loaded.Add(*this, [this] { HandleOnAdLoaded(); });
    view.FailedToLoad.Add(*this, [this](const std::string& message) { HandleOnAdFailedToLoad(message); });
    view.Opened.Add(*this, [] { Log::Info("### Admob HandleAdOpened event received"); });
    view.Closed.Add(*this, [] { Log::Info("### Admob HandleAdClosed event received"); });
    view.LeavingApplication.Add(*this, [] { Log::Info("### Admob HandleAdLeavingApplication event received"); });
    view.LoadAd();
    // A new view stays hidden while it loads; only ShowRectangle puts it up.
    view.Hide();
    rectangleViewList.push_back(view.Ref());
}

void RectangleManager::HandleOnAdLoaded() {
    Log::Info("### Admob HandleAdLoaded event received");
    // One flag serves all views: the first load to finish sets it, even while the others are still
    // loading.
    isLoaded = true;
    for (const auto& ref : rectangleViewList) {
        // Views a screen shows now (reloads after a hide) stay up.
        if (auto* view = static_cast<sdk::RectangleAdView*>(ref.Get()); view && !view->IsShown()) view->Hide();
    }
}

void RectangleManager::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("### Admob HandleFailedToReceiveAd event received with message : " + message);
    isLoaded = false;
    // Three views fail together; one rebuild is enough.
    CancelInvoke("Setup");
    // Each failure restarts the wait: failures at seconds 0, 1 and 2 lead to a single Setup at
    // second 32, not to three.
    Invoke("Setup", RETRY_SECONDS, [this] { Setup(); });
}

void RectangleManager::ShowRectangle(RectanglePosition position) {
    // The wish is not remembered: a call before the first load shows nothing, and the caller has
    // to ask again.
    if (!isLoaded) return;
    Log::Info("### Admob ShowRectangle = RectangleManager = Show");
    sdk::RectangleAdView* view = View(position);
    if (!view) return;
    // One view of the slot on screen at a time: the retry screen's would otherwise sit beside the miss
    // screen's, each over its own screen's frame, and the earlier one would cover the buttons.
    for (int i = 0; i < static_cast<int>(RectanglePosition::Count); ++i) {
        const auto other = static_cast<RectanglePosition>(i);
        const sdk::RectangleAdView* shown = View(other);
        // If view 0 is up and position 1 is asked for, view 0 is hidden and reloaded before view 1
        // appears. Asking again for the position already up skips this, so its ad is not replaced.
        if (other != position && shown && shown->IsShown()) HideRectangle(other);
    }
    view->Show();
}

// Reloads even if the view was not on screen, so each call for an existing view costs an ad
// request.
void RectangleManager::HideRectangle(RectanglePosition position) {
    sdk::RectangleAdView* view = View(position);
    if (!view) return;
    Log::Info("### Admob HideRectangle = RectangleManager Hide");
    view->Hide();
    ReloadRectangle(position);
    Log::Info("### Admob HideRectangle = RectangleManager == Reload Rectangle");
}

// Does the same for every view still alive and leaves isLoaded as it is, so ShowRectangle keeps
// working during the reloads.
void RectangleManager::HideRectangleAll() {
    for (int i = 0; i < static_cast<int>(RectanglePosition::Count); ++i) {
        sdk::RectangleAdView* view = View(static_cast<RectanglePosition>(i));
        if (!view) continue;
        view->Hide();
        view->LoadAd();
        Log::Info("### Admob HideRectangle = RectangleManager == Reload Rectangle ALL");
    }
}

void RectangleManager::ReloadRectangle(RectanglePosition position) {
    if (sdk::RectangleAdView* view = View(position)) view->LoadAd();
}

// The position is ignored; all views reload, and none is hidden first.
void RectangleManager::ReloadRectangleAll(RectanglePosition) {
    for (int i = 0; i < static_cast<int>(RectanglePosition::Count); ++i)
        ReloadRectangle(static_cast<RectanglePosition>(i));
}
