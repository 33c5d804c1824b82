#pragma once

#include "engine/scene/Component.h"

/// A marker component some hint layouts carry; it has no behaviour.
class HintCheckDialog : public engine::Component {};
