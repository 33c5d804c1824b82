#include "e2e/DialogsFixture.h"

using dialogtest::CountdownPlayLayer;

COMPONENT_CLASS(CountdownPlayLayer, b) { b.Base("LayerBase"); }
