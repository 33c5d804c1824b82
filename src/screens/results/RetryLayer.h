#pragma once

#include "screens/results/RetryLayerBase.h"

/// The standard retry screen: its rectangle is the one the result drew.
class RetryLayer : public RetryLayerBase {};
