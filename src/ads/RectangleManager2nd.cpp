/*
 * Runs the second ordinary rectangle slot by handing a fixed profile to the shared RectangleSlot
 * code, and registers three inherited methods under their names.
 */
#include "ads/RectangleManager2nd.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(RectangleManager2nd, b) {
    b.Method("Setup", &RectangleManager2nd::Setup);
    b.Method("ShowRectangle", &RectangleManager2nd::ShowRectangle);
    b.Method("HideRectangle", &RectangleManager2nd::HideRectangle);
}

namespace {

// The unnamed namespace lets other slots' source files define a MakeProfile of their own without a
// clash at link time. Fields not set here keep their defaults: the shownLog and hideBeforeLog
// lines stay empty, so Say skips them, and a failed load leaves isLoaded as it was.
RectangleSlot::Profile MakeProfile() {
    RectangleSlot::Profile p;
    p.unit = &Advertisement::ADMOB_RECTANGLE_2;
    p.trap = false;
    p.retrySeconds = 10;
    p.iosIdLog = "Admob Rectangle Ios Id 2:";
    p.androidIdLog = "Admob Rectangle Android Id 2:";
    p.setupLog = "### Admob Setup Rectangle 2nd";
    p.showRequestLog = "### ShowRectangle 2nd = RectangleManager";
    p.hideLog = "### HideRectangle 2nd = RectangleManager";
    p.reloadLog = "### HideRectangle 2nd = RectangleManager == Reload Rectangle";
    p.loadedLog = "### Admob HandleAdLoaded event received 2nd ";
    p.failedLog = "### Admob HandleFailedToReceiveAd event received with message 2nd : ";
    p.openedLog = "### Admob HandleAdOpened event received";
    p.closedLog = "### Admob HandleAdClosed event received";
    p.leavingLog = "### Admob HandleAdLeavingApplication event received";
    return p;
}

} // namespace

RectangleManager2nd::RectangleManager2nd() : SingleRectangleManager(MakeProfile()) {}
