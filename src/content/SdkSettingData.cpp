/*
 * Loads the SDK settings record through SettingsAsset and names the JSON keys that fill it.
 */
#include "content/SdkSettingData.h"

#include "content/SettingsAsset.h"

std::optional<SdkSettingData> SdkSettingData::Load(engine::Assets* assets) {
    return SettingsAsset::Load<SdkSettingData>("SdkSettingData", assets);
}

template <> const JsonMapping<SdkSettingData>& JsonMapping<SdkSettingData>::Of() {
    // The keys are plain strings: renaming a field does not rename its key in the settings file.
    static const JsonMapping mapping{
        {"MAX_SDK_KEY", &SdkSettingData::MAX_SDK_KEY},
        {"ADJUST_APP_TOKEN", &SdkSettingData::ADJUST_APP_TOKEN},
        {"TENJIN_API_KEY", &SdkSettingData::TENJIN_API_KEY},
        {"HOUSE_AD_URL", &SdkSettingData::HOUSE_AD_URL},
    };
    return mapping;
}
