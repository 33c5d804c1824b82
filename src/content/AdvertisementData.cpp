/*
 * Loads the advertising settings and maps their two platform records.
 */
#include "content/AdvertisementData.h"

#include "content/SettingsAsset.h"

std::optional<AdvertisementData> AdvertisementData::Load(engine::Assets* assets) {
    return SettingsAsset::Load<AdvertisementData>("AdvertisementData", assets);
}

template <> const JsonMapping<AdvertisementData>& JsonMapping<AdvertisementData>::Of() {
    // Each value is an object read through Advertisement's own mapping, so an error path reads
    // like "ANDROID.HOUSE".
    static const JsonMapping mapping{
        {"IOS", &AdvertisementData::IOS},
        {"ANDROID", &AdvertisementData::ANDROID},
    };
    return mapping;
}
