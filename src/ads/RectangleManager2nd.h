#pragma once

#include "ads/SingleRectangleManager.h"

/// The second ordinary rectangle slot (ADMOB_RECTANGLE_2), at the bottom of the screen; a failed load sets it up
/// again after 10 s.
class RectangleManager2nd : public SingleRectangleManager<RectangleManager2nd> {
public:
    RectangleManager2nd();
    RectangleManager2nd(const RectangleManager2nd&) = default;
};
