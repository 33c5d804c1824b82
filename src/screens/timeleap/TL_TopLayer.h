#pragma once

#include "screens/front/TopLayerBase.h"

/// The time-leap title screen: the shared title screen without an opening; "start" leads straight into the
/// time-leap play screen at the saved point.
class TL_TopLayer : public TopLayerBase {};
