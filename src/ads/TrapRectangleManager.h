#pragma once

#include "ads/SingleRectangleManager.h"

/// The trap rectangle slot 1 (ADMOB_RECTANGLE), in the centre of the screen over the trap panel; a failed load
/// sets it up again after 30 s. Debug builds load the SDK's test unit.
class TrapRectangleManager : public SingleRectangleManager<TrapRectangleManager> {
public:
    TrapRectangleManager();
    TrapRectangleManager(const TrapRectangleManager&) = default;
};
