#pragma once

#include <optional>

#include "content/Advertisement.h"
#include "content/JsonMapping.h"

namespace engine {
class Assets;
}

/// The per-platform advertising settings record ("settings/AdvertisementData.json"). Every ad manager loads
/// it when created and copies the identifiers it needs; this build plays the ANDROID record.
struct AdvertisementData {
    Advertisement IOS;
    Advertisement ANDROID;

    /// The record of this build; nothing (with a warning) when the file is missing or malformed.
    /// Through `assets`, or the bundled assets when null.
    [[nodiscard]] static std::optional<AdvertisementData> Load(engine::Assets* assets = nullptr);
};

template <> const JsonMapping<AdvertisementData>& JsonMapping<AdvertisementData>::Of();
