#pragma once

#include "screens/results/MissLayer.h"

/// The time-leap miss screen: the standard one, its switch to the next screen named "_isNextLayer" in the
/// layout.
class TL_MissLayer : public MissLayer {};
