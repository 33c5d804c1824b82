/*
 * Passes requests from screens on to the rewarded video, sharing and native dialog services. Each
 * call looks its service up from the calling component and forwards the arguments. When the
 * service is not there, Missing logs a warning and the call returns normally, so the caller cannot
 * tell from the call that nothing happened.
 */
#include "screens/common/ServiceCalls.h"

#include "core/DialogAdServices.h"
#include "dialogs/ShareManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "sdk/NativeDialogPlugin.h"

namespace ServiceCalls {
namespace {

void Missing(const std::string& call) { engine::Log::Warning("no manager carries " + call + " in this build"); }

// Null stands both for a component without a world and for a world without this part.
template <class Part> Part* PartOf(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->Part<Part>() : nullptr;
}

} // namespace

// Without the service the callback is dropped and not run.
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

void Share(const engine::Component& from, const std::string& text) {
    if (ShareManager* share = ShareManager::Find(from)) {
        share->Share(text);
        return;
    }
    Missing("ShareManager.Share(\"" + text + "\")");
}

// The labels are set by a separate call, so they must be in place before the dialog is shown. When
// the plugin is missing, result is not called, not even with false.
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
