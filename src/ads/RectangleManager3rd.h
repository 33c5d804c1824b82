#pragma once

#include "ads/SingleRectangleManager.h"

/// The third ordinary rectangle slot (ADMOB_RECTANGLE_3), at the bottom of the screen; a failed load sets it up
/// again after 30 s.
class RectangleManager3rd : public SingleRectangleManager<RectangleManager3rd> {
public:
    RectangleManager3rd();
    RectangleManager3rd(const RectangleManager3rd&) = default;
};
