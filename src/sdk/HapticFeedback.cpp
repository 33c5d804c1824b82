/*
 * Turns an impact into one fixed log line per style; a value outside the three enumerators logs
 * nothing.
 */
#include "sdk/HapticFeedback.h"

#include "engine/base/Log.h"

namespace HapticFeedback {

void Impact(ImpactStyle style) {
    switch (style) {
    case ImpactStyle::Light:
        engine::Log::Info("### Haptic Light");
        break;
    case ImpactStyle::Medium:
        engine::Log::Info("### Haptic Medium");
        break;
    case ImpactStyle::Heavy:
        engine::Log::Info("### Haptic Heavy");
        break;
    }
}

} // namespace HapticFeedback
