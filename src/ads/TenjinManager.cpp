/*
 * Connects the install-tracking SDK and reports level events to it. The key is read when the
 * singleton awakes and must be in place before the first connect, since each call passes it to
 * GetInstance. The tracker is fetched anew each time rather than kept, and without the SDK both
 * calls return early.
 */
#include "ads/TenjinManager.h"

#include <optional>

#include "content/SdkSettingData.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "sdk/InstallTrackingSdk.h"

COMPONENT_CLASS(TenjinManager, b) { b.Method("TenjinConnect", &TenjinManager::TenjinConnect); }

using engine::Log;

void TenjinManager::AwakeSingleton() {
    if (std::optional<SdkSettingData> keys = SdkSettingData::Load(GetServices().assets)) _apiKey = keys->TENJIN_API_KEY;
}

void TenjinManager::TenjinConnect() {
    sdk::InstallTrackingSdk* tracking = sdk::InstallTrackingSdk::Instance(*this);
    if (!tracking) return;
    sdk::InstallTracker& instance = tracking->GetInstance(_apiKey);
    instance.Connect();
    Log::Info("Tenjin Instance  = " + instance.Describe());
}

void TenjinManager::SendEventTenjin(std::int32_t eventVal) {
    Log::Info("Tenjin SendEventTenjin Call");
    sdk::InstallTrackingSdk* tracking = sdk::InstallTrackingSdk::Instance(*this);
    if (!tracking) return;
    sdk::InstallTracker& instance = tracking->GetInstance(_apiKey);
    // An eventVal of 12 sends "level_start_12".
    instance.SendEvent("level_start_" + std::to_string(eventVal));
    Log::Info("Tenjin Instance  = " + instance.Describe());
    Log::Info("Tenjin SendEventTenjin = level_start_" + std::to_string(eventVal));
}

void TenjinManager::OnApplicationPause(bool paused) {
    // Going to the background passes true and does nothing; only the return connects again.
    if (!paused) TenjinConnect();
}
