#include "screens/common/ServiceCalls.h"

#include "core/DialogAdServices.h"
#include "core/GameServices.h"
#include "dialogs/ShareManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "sdk/NativeDialogPlugin.h"

namespace ServiceCalls {
namespace {

void Missing(const std::string& call) { engine::Log::Warning("no manager carries " + call + " in this build"); }

template <class Part> Part* PartOf(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->Part<Part>() : nullptr;
}

// Where a rectangle shows, as the rectangle managers name their positions.
constexpr const char* BEFORE_RESULT = "BeforeResult";
constexpr const char* AFTER_RESULT = "AfterResult";
constexpr const char* RESULT_TRAP = "ResultTrap";

} // namespace

int CheckRectangleAdPercent(const engine::Component& from, bool trapFlag) {
    if (RectangleAdServices* ads = PartOf<RectangleAdServices>(from)) return ads->CheckRectangleAdPercent(trapFlag);
    Missing(std::string("GameManager.checkRectangleAdPercent(") + (trapFlag ? "true" : "false") + ")");
    return 0;
}

void ShowResultRectangle(const engine::Component& from, int slot) {
    if (RectangleAdServices* ads = PartOf<RectangleAdServices>(from)) {
        ads->ShowRectangle(slot, BEFORE_RESULT);
        return;
    }
    Missing("the result rectangle of slot " + std::to_string(slot) + " (" + BEFORE_RESULT + ")");
}

void ShowTrapRectangle(const engine::Component& from, int slot) {
    if (RectangleAdServices* ads = PartOf<RectangleAdServices>(from)) {
        ads->ShowTrapRectangle(slot, RESULT_TRAP);
        return;
    }
    Missing("the trap rectangle of slot " + std::to_string(slot));
}

void ShowAfterResultRectangle(const engine::Component& from, int slot) {
    if (RectangleAdServices* ads = PartOf<RectangleAdServices>(from)) {
        ads->ShowRectangle(slot, AFTER_RESULT);
        return;
    }
    Missing("the result rectangle of slot " + std::to_string(slot) + " (" + AFTER_RESULT + ")");
}

void HideBanner(const engine::Component& from) {
    if (AdServices* ads = PartOf<AdServices>(from)) ads->HideBanner();
}

void ShowInterstitial(const engine::Component& from) {
    if (AdServices* ads = PartOf<AdServices>(from)) {
        ads->ShowInterstitial();
        return;
    }
    Missing("MaxAdManager.ShowInterstitial()");
}

void SetRewardCallback(const engine::Component& from, const std::function<void()>& callback) {
    if (RewardedVideoServices* video = PartOf<RewardedVideoServices>(from)) {
        video->SetRewardCallback(callback);
        return;
    }
    Missing("MaxAdManager.RewardCallback");
}

void ShowRewardedAd(const engine::Component& from) {
    if (RewardedVideoServices* video = PartOf<RewardedVideoServices>(from)) {
        video->ShowRewardedAd();
        return;
    }
    Missing("MaxAdManager.ShowRewardedAd()");
}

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

void Share(const engine::Component& from, const std::string& text) {
    if (ShareManager* share = ShareManager::Find(from)) {
        share->Share(text);
        return;
    }
    Missing("ShareManager.Share(\"" + text + "\")");
}

void ShowSelectDialog(const engine::Component& from, const std::string& message, const std::string& decide,
                      const std::string& cancel, const std::string& close, const std::function<void(bool)>& result) {
    NativeDialogPlugin* native = NativeDialogPlugin::Find(from);
    if (!native) {
        Missing("the native select dialog (\"" + message + "\")");
        return;
    }
    native->SetLabel(decide, cancel, close);
    native->ShowSelectDialog(message, result);
}

} // namespace ServiceCalls
