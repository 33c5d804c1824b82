#pragma once

/// Stand-in for the haptic feedback plugin. A desktop has nothing to vibrate, so an impact is a log line
/// ("### Haptic Medium") that tests and scripts can wait for.
namespace HapticFeedback {

enum class ImpactStyle { Light, Medium, Heavy };

void Impact(ImpactStyle style);

} // namespace HapticFeedback
