#pragma once

#include <optional>
#include <string>

#include "content/JsonMapping.h"

namespace engine {
class Assets;
} // namespace engine

/// The keys the game hands to the ad and analytics SDKs, and the house-ad server's address
/// ("settings/SdkSettingData.json"). The keys are secrets of the build: they go to their SDK and nowhere
/// else, never into a log line.
struct SdkSettingData {
    /// The mediation ad SDK's key.
    std::string MAX_SDK_KEY;
    /// The attribution SDK's app token, the same for both platforms.
    std::string ADJUST_APP_TOKEN;
    /// The install-tracking SDK's API key.
    std::string TENJIN_API_KEY;
    /// The house-ad endpoint; empty: the edition shows no house ad.
    std::string HOUSE_AD_URL;

    /// The record of this build; nothing (with a warning) when the file is missing or malformed.
    [[nodiscard]] static std::optional<SdkSettingData> Load(engine::Assets* assets = nullptr);
};

template <> const JsonMapping<SdkSettingData>& JsonMapping<SdkSettingData>::Of();
