/*
 * Runs the first trap rectangle slot: a fixed profile goes through the base class into a
 * RectangleSlot, and three inherited methods are registered by name.
 */
#include "ads/TrapRectangleManager.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TrapRectangleManager, b) {
    b.Method("Setup", &TrapRectangleManager::Setup);
    b.Method("ShowRectangle", &TrapRectangleManager::ShowRectangle);
    b.Method("HideRectangle", &TrapRectangleManager::HideRectangle);
}

namespace {

// reloadLog is left empty, so hiding a loaded view still reloads it but writes no line about the
// reload.
RectangleSlot::Profile MakeProfile() {
    RectangleSlot::Profile p;
    p.unit = &Advertisement::ADMOB_RECTANGLE;
    p.trap = true;
    // When the GameManager is found and in Admob debug mode, Setup overwrites both stored ids with
    // the SDK's test units. Later requests then use them too, until ReadIdentifiers runs again.
    p.useDebugIds = true;
    p.retrySeconds = 30;
    p.iosIdLog = "Admob Trap Rectangle iOS Id 1:";
    p.androidIdLog = "Admob Trap Rectangle Android Id 1:";
    p.setupLog = "### Admob Trap Setup Rectangle 1st";
    p.showRequestLog = "### ShowRectangle Trap 1st = RectangleManager";
    p.shownLog = "### ShowRectangle Trap 1st = RectangleManager = Shown";
    p.hideLog = "### HideRectangle Trap 1st = RectangleManager";
    p.hideBeforeLog = "### HideRectangle Trap 1st = RectangleManager == Hide";
    p.loadedLog = "### Admob Trap HandleAdLoaded event received 1st";
    p.failedLog = "### Admob Trap HandleFailedToReceiveAd event received with message 1st : ";
    p.debugIosLog = "Admob Trap Rectangle iOS Id Debug : ";
    p.debugAndroidLog = "Admob Trap Rectangle Android Id Debug : ";
    p.openedLog = "### Admob Trap HandleAdOpened event received";
    p.closedLog = "### Admob Trap HandleAdClosed event received";
    p.leavingLog = "### Admob Trap HandleAdLeavingApplication event received";
    return p;
}

} // namespace

TrapRectangleManager::TrapRectangleManager() : SingleRectangleManager(MakeProfile()) {}
