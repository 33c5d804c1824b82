#include "screens/common/ServiceCalls.h"

#include "core/GameServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace ServiceCalls {
namespace {

void Missing(const std::string& call) { engine::Log::Warning("no manager carries " + call + " in this build"); }

// Slots 0 to 2 are the first rectangle SDK's three views; any other is the second SDK's view.
std::string SlotCall(int slot, const char* first, const char* second, const char* third, const char* other) {
    switch (slot) {
    case 0:
        return first;
    case 1:
        return second;
    case 2:
        return third;
    default:
        return other;
    }
}

} // namespace

int CheckRectangleAdPercent(const engine::Component&, bool trapFlag) {
    Missing(std::string("GameManager.checkRectangleAdPercent(") + (trapFlag ? "true" : "false") + ")");
    return 0;
}

void ShowResultRectangle(const engine::Component&, int slot) {
    Missing(SlotCall(slot, "RectangleManager.ShowRectangle(BeforeResult)", "RectangleManager2nd.ShowRectangle()",
                     "RectangleManager3rd.ShowRectangle()", "AdgRectangleManager.ShowADGRectangle(0)"));
}

void ShowTrapRectangle(const engine::Component&, int slot) {
    Missing(SlotCall(slot, "TrapRectangleManager.ShowRectangle()", "TrapRectangleManager2nd.ShowRectangle()",
                     "TrapRectangleManager3rd.ShowRectangle()", "AdgTrapRectangleManager.ShowADGRectangle(1)"));
}

void ShowAfterResultRectangle(const engine::Component&, int slot) {
    Missing(SlotCall(slot, "RectangleManager.ShowRectangle(AfterResult)", "RectangleManager2nd.ShowRectangle()",
                     "RectangleManager3rd.ShowRectangle()", "AdgRectangleManager.ShowADGRectangle(0)"));
}

void HideBanner(const engine::Component&) { Missing("MaxAdManager.HideBanner()"); }

void ShowInterstitial(const engine::Component& from) {
    if (AdServices* ads = from.GetWorld() ? from.GetWorld()->Part<AdServices>() : nullptr) {
        ads->ShowInterstitial();
        return;
    }
    Missing("MaxAdManager.ShowInterstitial()");
}

void SetRewardCallback(const engine::Component&, const std::function<void()>&) {
    Missing("MaxAdManager.RewardCallback");
}

void ShowRewardedAd(const engine::Component&) { Missing("MaxAdManager.ShowRewardedAd()"); }

bool SendEventTenjin(const engine::Component&, int turn) {
    Missing("TenjinManager.SendEventTenjin(" + std::to_string(turn) + ")");
    return false;
}

bool SendTrackEvent1st(const engine::Component&) {
    Missing("AdjustManager.SendTrackEvent1st()");
    return false;
}

bool SendTrackEvent2nd(const engine::Component&) {
    Missing("AdjustManager.SendTrackEvent2nd()");
    return false;
}

void Share(const engine::Component&, const std::string& text) { Missing("ShareManager.Share(\"" + text + "\")"); }

void ShowSelectDialog(const engine::Component&, const std::string& message, const std::string&, const std::string&,
                      const std::string&, const std::function<void(bool)>&) {
    Missing("the native select dialog (\"" + message + "\")");
}

} // namespace ServiceCalls
