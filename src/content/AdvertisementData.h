#pragma once

#include <optional>

#include "content/Advertisement.h"
#include "content/JsonMapping.h"

/// The per-platform advertising settings record ("settings/AdvertisementData.json"). Every ad manager loads
/// it when created and copies the identifiers it needs; this build plays the ANDROID record.
struct AdvertisementData {
    Advertisement IOS;
    Advertisement ANDROID;

    /// The record of this build; nothing (with a warning) when the file is missing or malformed.
    [[nodiscard]] static std::optional<AdvertisementData> Load();
};

template <> const JsonMapping<AdvertisementData>& JsonMapping<AdvertisementData>::Of();
