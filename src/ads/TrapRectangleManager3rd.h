#pragma once

#include "ads/SingleRectangleManager.h"

/// The trap rectangle slot 3 (ADMOB_RECTANGLE_3), in the centre of the screen over the trap panel; a failed load
/// only logs.
class TrapRectangleManager3rd : public SingleRectangleManager<TrapRectangleManager3rd> {
public:
    TrapRectangleManager3rd();
    TrapRectangleManager3rd(const TrapRectangleManager3rd&) = default;
};
