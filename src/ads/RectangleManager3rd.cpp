/*
 * Runs the third ordinary rectangle slot: the constructor passes a fixed profile to the base
 * class, whose RectangleSlot does the work, and three inherited methods are registered by name.
 */
#include "ads/RectangleManager3rd.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(RectangleManager3rd, b) {
    b.Method("Setup", &RectangleManager3rd::Setup);
    b.Method("ShowRectangle", &RectangleManager3rd::ShowRectangle);
    b.Method("HideRectangle", &RectangleManager3rd::HideRectangle);
}

namespace {

// Debug ids stay off by default, so this slot keeps the ids read from AdvertisementData even in
// the game's Admob debug mode.
RectangleSlot::Profile MakeProfile() {
    RectangleSlot::Profile p;
    p.unit = &Advertisement::ADMOB_RECTANGLE_3;
    p.trap = false;
    // Any value above 0 makes a failed load invoke Setup again after that delay, which destroys
    // the old view and requests a new one.
    p.retrySeconds = 30;
    p.iosIdLog = "Admob Rectangle Ios Id 3:";
    p.androidIdLog = "Admob Rectangle Android Id 3:";
    p.setupLog = "### Admob Setup Rectangle 3rd";
    p.showRequestLog = "### ShowRectangle 1st = RectangleManager";
    p.shownLog = "### ShowRectangle 1st = RectangleManager = Shown";
    p.hideLog = "### HideRectangle 3rd = RectangleManager";
    p.hideBeforeLog = "### HideRectangle 3rd = RectangleManager == Hide";
    p.reloadLog = "### HideRectangle 3rd = RectangleManager == Reload Rectangle";
    p.loadedLog = "### Admob HandleAdLoaded event received 3rd";
    p.failedLog = "### Admob HandleFailedToReceiveAd event received with message 3rd : ";
    p.openedLog = "### Admob HandleAdOpened event received";
    p.closedLog = "### Admob HandleAdClosed event received";
    p.leavingLog = "### Admob HandleAdLeavingApplication event received";
    return p;
}

} // namespace

RectangleManager3rd::RectangleManager3rd() : SingleRectangleManager(MakeProfile()) {}
