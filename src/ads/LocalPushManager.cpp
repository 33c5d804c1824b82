#include "ads/LocalPushManager.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "sdk/LocalNotificationSdk.h"

COMPONENT_CLASS(LocalPushManager, b) {}

void LocalPushManager::Awake() {
    if (sdk::LocalNotificationSdk* plugin = sdk::LocalNotificationSdk::Instance(*this)) plugin->Initialize();
}

void LocalPushManager::OnApplicationPause(bool paused) {
    sdk::LocalNotificationSdk* plugin = sdk::LocalNotificationSdk::Instance(*this);
    if (!plugin) return;
    if (!paused) {
        plugin->CancelAll();
        return;
    }
    // The first reminder carries the 48-hour text although it comes after 72 hours.
    std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    if (!settings) return;
    // What a launch killed in the background left scheduled is replaced, so two at most are pending.
    plugin->CancelAll();
    plugin->Register(DELAY_TIME3, settings->PUSH_TEXT_48H, TITLE);
    plugin->Register(DELAY_TIME7, settings->PUSH_TEXT_168H, TITLE);
}
