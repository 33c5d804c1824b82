/*
 * Runs the third trap rectangle slot by passing a fixed profile through the base class to a
 * RectangleSlot, and registers three inherited methods by name.
 */
#include "ads/TrapRectangleManager3rd.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TrapRectangleManager3rd, b) {
    b.Method("Setup", &TrapRectangleManager3rd::Setup);
    b.Method("ShowRectangle", &TrapRectangleManager3rd::ShowRectangle);
    b.Method("HideRectangle", &TrapRectangleManager3rd::HideRectangle);
}

namespace {

// retrySeconds keeps its default of 0, so after a failed load the slot queues nothing. A new
// attempt needs a call to Setup, RequestRectangle or ReloadRectangle; HideRectangle does not help
// while isLoaded is false, because it returns before reloading.
RectangleSlot::Profile MakeProfile() {
    RectangleSlot::Profile p;
    p.unit = &Advertisement::ADMOB_RECTANGLE_3;
    p.trap = true;
    p.iosIdLog = "Admob Trap Rectangle iOS Id 3:";
    p.androidIdLog = "Admob Trap Rectangle Android Id 3:";
    p.setupLog = "### Admob Trap Setup Rectangle 3rd";
    p.showRequestLog = "### ShowRectangle Trap 3rd = RectangleManager";
    p.shownLog = "### ShowRectangle Trap 3rd = RectangleManager = Shown";
    p.hideLog = "### HideRectangle Trap 3rd = RectangleManager";
    p.hideBeforeLog = "### HideRectangle Trap 3rd = RectangleManager == Hide";
    p.loadedLog = "### Admob Trap HandleAdLoaded event received 3rd";
    p.failedLog = "### Admob Trap HandleFailedToReceiveAd event received with message 3rd : ";
    p.openedLog = "### Admob Trap HandleAdOpened event received";
    p.closedLog = "### Admob Trap HandleAdClosed event received";
    p.leavingLog = "### Admob Trap HandleAdLeavingApplication event received";
    return p;
}

} // namespace

TrapRectangleManager3rd::TrapRectangleManager3rd() : SingleRectangleManager(MakeProfile()) {}
