#pragma once

#include <optional>
#include <vector>

#include "content/JsonMapping.h"

namespace engine {
class Assets;
}

/// The hidden tap sequence that switches the debug aids on ("settings/DebugModeSettingData.json"): the points
/// to tap in order, in canvas units (origin at the canvas centre, y up), and how near a tap must come to
/// each, on both axes.
struct DebugModeSettingData {
    struct Point {
        float x = 0;
        float y = 0;
    };

    std::vector<Point> TARGETS;
    /// A tap counts when it is closer than this to the target on both axes (exactly this far does not).
    float TOLERANCE = 0;

    /// The record of this build; nothing (with a warning) when the file is missing or malformed.
    [[nodiscard]] static std::optional<DebugModeSettingData> Load(engine::Assets* assets = nullptr);
};

template <> const JsonMapping<DebugModeSettingData::Point>& JsonMapping<DebugModeSettingData::Point>::Of();
template <> const JsonMapping<DebugModeSettingData>& JsonMapping<DebugModeSettingData>::Of();
