/*
 * Loads the tap sequence settings and maps them, with a separate mapping for the points in the
 * list.
 */
#include "content/DebugModeSettingData.h"

#include "content/SettingsAsset.h"

std::optional<DebugModeSettingData> DebugModeSettingData::Load(engine::Assets* assets) {
    return SettingsAsset::Load<DebugModeSettingData>("DebugModeSettingData", assets);
}

// Used for each element of TARGETS; a bad y in the second point is reported at "TARGETS[1].y".
template <> const JsonMapping<DebugModeSettingData::Point>& JsonMapping<DebugModeSettingData::Point>::Of() {
    static const JsonMapping mapping{
        {"x", &DebugModeSettingData::Point::x},
        {"y", &DebugModeSettingData::Point::y},
    };
    return mapping;
}

template <> const JsonMapping<DebugModeSettingData>& JsonMapping<DebugModeSettingData>::Of() {
    static const JsonMapping mapping{
        {"TARGETS", &DebugModeSettingData::TARGETS},
        {"TOLERANCE", &DebugModeSettingData::TOLERANCE},
    };
    return mapping;
}
