/*
 * Takes one rectangle ad view from request through showing to reload. ReadIdentifiers fills the
 * unit ids, which must happen before Setup asks the SDK for a view; from then on the view's events
 * drive the state, a load setting isLoaded and a failure possibly queueing another Setup.
 * ShowRectangle and HideRectangle act only once isLoaded is set, while ShowTrap skips that check.
 * The view is held weakly and looked up at each use, so one that is gone is passed over.
 */
#include "ads/RectangleSlot.h"

#include <optional>

#include "content/AdvertisementData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "sdk/RectangleAdSdk.h"

using engine::Log;

namespace {

void Say(const std::string& line, const std::string& value = {}) {
    if (!line.empty()) Log::Info(line + value);
}

} // namespace

void RectangleSlot::ReadIdentifiers(const engine::Component& owner) {
    if (std::optional<AdvertisementData> data = AdvertisementData::Load(owner.GetServices().assets)) {
        // The profile's member pointer picks the same field from both platform records. Without
        // data both ids keep their former values.
        iOSAdUnitId = data->IOS.*_profile.unit;
        AndroidAdUnitId = data->ANDROID.*_profile.unit;
    }
    Say(_profile.iosIdLog, iOSAdUnitId);
    Say(_profile.androidIdLog, AndroidAdUnitId);
}

// The cast holds because RequestRectangle is the one place that stores a view here, and it stores
// a RectangleAdView.
sdk::RectangleAdView* RectangleSlot::View() const { return static_cast<sdk::RectangleAdView*>(rectangleView.Get()); }

void RectangleSlot::Setup(engine::Component& owner) {
    Say(_profile.setupLog);
    isLoaded = false;
    const GameManager* game = GameManager::Find(owner);
    if (_profile.useDebugIds && game && game->IsAdmobDebugMode) {
        iOSAdUnitId = sdk::RectangleAdSdk::TEST_UNIT_IOS;
        AndroidAdUnitId = sdk::RectangleAdSdk::TEST_UNIT_ANDROID;
        Say(_profile.debugIosLog, iOSAdUnitId);
        Say(_profile.debugAndroidLog, AndroidAdUnitId);
    }
    RequestRectangle(owner);
}

void RectangleSlot::RequestRectangle(engine::Component& owner) {
    // The old view goes first, so a retry does not leave two views behind. If the SDK is absent,
    // the slot is left with no view.
    if (sdk::RectangleAdView* old = View()) old->Destroy();
    rectangleView.Reset();
    sdk::RectangleAdSdk* rectangles = sdk::RectangleAdSdk::Instance(owner);
    if (!rectangles) return;
    sdk::RectangleAdView& view = rectangles->CreateView(
        AndroidAdUnitId, _profile.trap ? sdk::RectangleAdSdk::Position::Center : sdk::RectangleAdSdk::Position::Bottom);
    // Handlers are attached before LoadAd so that no event of this load is missed. They capture
    // this slot by raw pointer.
    view.Loaded.Add(owner, [this] { HandleOnAdLoaded(); });
    view.FailedToLoad.Add(owner,
                          [this, &owner](const std::string& message) { HandleOnAdFailedToLoad(owner, message); });
    view.Opened.Add(owner, [this] { Say(_profile.openedLog); });
    view.Closed.Add(owner, [this] { Say(_profile.closedLog); });
    view.LeavingApplication.Add(owner, [this] { Say(_profile.leavingLog); });
    view.LoadAd();
    view.Hide();
    rectangleView = view.Ref();
}

void RectangleSlot::HandleOnAdLoaded() {
    Say(_profile.loadedLog);
    isLoaded = true;
    // A loaded view waits hidden for a screen; one a screen shows now (a reload after a hide) stays up.
    if (sdk::RectangleAdView* view = View(); view && !view->IsShown()) view->Hide();
}

void RectangleSlot::HandleOnAdFailedToLoad(engine::Component& owner, const std::string& message) {
    Say(_profile.failedLog, message);
    if (_profile.resetLoadedOnFailure) isLoaded = false;
    if (_profile.retrySeconds > 0) owner.Invoke("Setup", _profile.retrySeconds, [this, &owner] { Setup(owner); });
}

void RectangleSlot::ShowRectangle() {
    Say(_profile.showRequestLog);
    if (!isLoaded) return;
    Say(_profile.shownLog);
    if (sdk::RectangleAdView* view = View()) view->Show();
}

void RectangleSlot::ShowTrap() {
    if (sdk::RectangleAdView* view = View()) view->Show();
}

void RectangleSlot::HideRectangle() {
    Say(_profile.hideLog);
    if (!isLoaded) return;
    Say(_profile.hideBeforeLog);
    if (sdk::RectangleAdView* view = View()) view->Hide();
    // isLoaded stays true during the reload, so ShowRectangle still works before the fresh ad
    // arrives.
    ReloadRectangle();
    Say(_profile.reloadLog);
}

void RectangleSlot::ReloadRectangle() {
    if (sdk::RectangleAdView* view = View()) view->LoadAd();
}
