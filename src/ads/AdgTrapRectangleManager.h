#pragma once

#include "ads/AdgSlotManager.h"

/// The trap slot of the second rectangle SDK (ADGENE_RECTANGLE) through a bridge of its own, in the centre
/// of the screen (at the bottom when asked for the ordinary type). Callbacks and retries as AdgRectangleManager.
class AdgTrapRectangleManager : public AdgSlotManager<AdgTrapRectangleManager> {
public:
    static constexpr const char* NODE_NAME = "AdgTrapRectangleManager";

    AdgTrapRectangleManager();
    AdgTrapRectangleManager(const AdgTrapRectangleManager& other) = default;

    void SetupADG();
};
