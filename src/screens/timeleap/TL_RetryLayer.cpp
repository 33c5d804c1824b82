/*
 * Registers the time-leap retry screen with the fields and handlers retry screens share.
 */
#include "screens/timeleap/TL_RetryLayer.h"

#include "screens/results/RetryLayerFields.h"

COMPONENT_CLASS(TL_RetryLayer, b) { RegisterRetryLayerFields(b); }
