#pragma once

#include "sdk/SdkOverlay.h"

namespace sdk {

/// Stand-in for the game analytics SDK, which the game only initialises.
class GameAnalyticsSdk : public StandIn<GameAnalyticsSdk> {
public:
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace sdk
