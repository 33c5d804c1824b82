/*
 * Loads a settings record as JSON and words the warning for an unreadable one.
 */
#include "content/SettingsAsset.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

std::optional<nlohmann::json> SettingsAsset::LoadJson(const std::string& name, engine::Assets* assets) {
    if (assets) return assets->LoadSettings(name);
    // Without a caller's Assets, a temporary one serves this single load.
    engine::Assets bundled;
    return bundled.LoadSettings(name);
}

void SettingsAsset::WarnUnreadable(const std::string& name, const JsonReadError& error) {
    engine::Log::Warning("settings record settings/" + name + " is unreadable: " + error.Text());
}
