/*
 * Runs the second trap rectangle slot by passing a fixed profile through the base class to a
 * RectangleSlot, and registers three inherited methods by name.
 */
#include "ads/TrapRectangleManager2nd.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(TrapRectangleManager2nd, b) {
    b.Method("Setup", &TrapRectangleManager2nd::Setup);
    b.Method("ShowRectangle", &TrapRectangleManager2nd::ShowRectangle);
    b.Method("HideRectangle", &TrapRectangleManager2nd::HideRectangle);
}

namespace {

RectangleSlot::Profile MakeProfile() {
    RectangleSlot::Profile p;
    // RectangleManager2nd reads the same field, so both slots request the same ad unit, each in
    // its own view.
    p.unit = &Advertisement::ADMOB_RECTANGLE_2;
    // Besides placing the view in the centre, this changes nothing in RectangleSlot; ShowTrap does
    // not test it, so the caller must choose the right manager.
    p.trap = true;
    p.retrySeconds = 10;
    p.iosIdLog = "Admob Trap Rectangle iOS Id 2:";
    p.androidIdLog = "Admob Trap Rectangle Android Id 2:";
    p.setupLog = "### Admob Trap Setup Rectangle 2nd";
    p.showRequestLog = "### ShowRectangle Trap 2nd = RectangleManager";
    p.shownLog = "### ShowRectangle Trap 2nd = RectangleManager = Shown";
    p.hideLog = "### HideRectangle Trap 2nd = RectangleManager";
    p.hideBeforeLog = "### HideRectangle Trap 2nd = RectangleManager == Hide";
    p.loadedLog = "### Admob Trap HandleAdLoaded event received 2nd";
    p.failedLog = "### Admob Trap HandleFailedToReceiveAd event received with message 2nd : ";
    p.openedLog = "### Admob Trap HandleAdOpened event received";
    p.closedLog = "### Admob Trap HandleAdClosed event received";
    p.leavingLog = "### Admob Trap HandleAdLeavingApplication event received";
    return p;
}

} // namespace

TrapRectangleManager2nd::TrapRectangleManager2nd() : SingleRectangleManager(MakeProfile()) {}
