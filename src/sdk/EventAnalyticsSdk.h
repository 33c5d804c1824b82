#pragma once

#include <functional>
#include <string>

#include "sdk/SdkOverlay.h"

namespace sdk {

/// Stand-in for the event analytics SDK: named events without parameters, collection on and off, and the
/// check of the SDK's dependencies. Logged events are recorded in events.jsonl ("event_analytics", their
/// name) while collection is on and the dependencies are available; otherwise they are dropped with a log
/// line. The asynchronous check and fix complete on a later frame, on the main thread.
class EventAnalyticsSdk : public StandIn<EventAnalyticsSdk> {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    static constexpr const char* EVENT_APP_OPEN = "app_open";
    static constexpr float CHECK_SECONDS = 0.25f;

    void SetAnalyticsCollectionEnabled(bool enabled) { _collecting = enabled; }
    [[nodiscard]] bool IsCollectionEnabled() const { return _collecting; }

    /// Checks, fixes what can be fixed, and reports the outcome later.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// The status now.
    [[nodiscard]] DependencyStatus CheckDependencies() const;
    /// Fixes what can be fixed and reports when done.
    void FixDependenciesAsync(std::function<void()> done);

    void LogEvent(const std::string& name);

    [[nodiscard]] static const char* StatusName(DependencyStatus status);

private:
    bool _collecting = false;
    bool _fixed = false;
};

} // namespace sdk
