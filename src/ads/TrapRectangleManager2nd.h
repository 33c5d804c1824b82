#pragma once

#include "ads/SingleRectangleManager.h"

/// The trap rectangle slot 2 (ADMOB_RECTANGLE_2), in the centre of the screen over the trap panel; a failed load
/// sets it up again after 10 s.
class TrapRectangleManager2nd : public SingleRectangleManager<TrapRectangleManager2nd> {
public:
    TrapRectangleManager2nd();
    TrapRectangleManager2nd(const TrapRectangleManager2nd&) = default;
};
