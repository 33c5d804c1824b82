#include "content/AdvertisementData.h"

#include "content/SettingsAsset.h"

std::optional<AdvertisementData> AdvertisementData::Load() {
    return SettingsAsset::Load<AdvertisementData>("AdvertisementData");
}

template <> const JsonMapping<AdvertisementData>& JsonMapping<AdvertisementData>::Of() {
    static const JsonMapping mapping{
        {"IOS", &AdvertisementData::IOS},
        {"ANDROID", &AdvertisementData::ANDROID},
    };
    return mapping;
}
