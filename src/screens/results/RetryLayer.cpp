/*
 * Registers the standard retry screen with the fields and handlers the retry screens share.
 */
#include "screens/results/RetryLayer.h"

#include "screens/results/RetryLayerFields.h"

COMPONENT_CLASS(RetryLayer, b) { RegisterRetryLayerFields(b); }
