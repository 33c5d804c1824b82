#pragma once

#include "ads/AdgSlotManager.h"

/// The ordinary slot of the second rectangle SDK (ADGENE_RECTANGLE), at the bottom of the screen. Its
/// callbacks arrive by method name on the node of its name; a failed load, or a missing connection, loads
/// again after 10 s.
class AdgRectangleManager : public AdgSlotManager<AdgRectangleManager> {
public:
    static constexpr const char* NODE_NAME = "AdgRectangleManager";
    /// Layout setting: the SDK's test mode.
    bool isEnableTest = false;

    AdgRectangleManager();
    AdgRectangleManager(const AdgRectangleManager& other) = default;

    void SetupADG();
};
