#pragma once

#include "screens/results/RetryLayerBase.h"

/// The time-leap retry screen: its rectangle is drawn anew, so it may come from another slot than the
/// result screen's.
class TL_RetryLayer : public RetryLayerBase {
protected:
    [[nodiscard]] bool NewRectangleDraw() const override { return true; }
};
