/*
 * Lets named events through to the event log only while collection is on and the dependencies
 * count as available. The availability comes from the overlay's settings, combined with _fixed,
 * which remembers a completed repair. The combined asynchronous call fixes first and checks
 * afterwards, so its callback receives the status after the repair.
 */
#include "sdk/EventAnalyticsSdk.h"

#include "engine/base/Log.h"

namespace sdk {

const char* EventAnalyticsSdk::StatusName(DependencyStatus status) {
    // Indexed by the enum's value, so both lists must keep the same order: UnavailableMissing is
    // 3, the fourth name.
    static constexpr const char* NAMES[] = {"Available",
                                            "UnavailableDisabled",
                                            "UnavailableInvalid",
                                            "UnavailableMissing",
                                            "UnavailablePermission",
                                            "UnavailableUpdating",
                                            "UnavailableUpdaterequired",
                                            "UnavailableOther"};
    return NAMES[static_cast<int>(status)];
}

EventAnalyticsSdk::DependencyStatus EventAnalyticsSdk::CheckDependencies() const {
    // With no overlay there are no settings to read, and the dependencies count as available.
    switch (Overlay() ? Overlay()->Settings().analyticsDependencies : DependencyOutcome::Available) {
    case DependencyOutcome::Available:
        return DependencyStatus::Available;
    case DependencyOutcome::Missing:
        return _fixed ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    case DependencyOutcome::Broken:
        return DependencyStatus::UnavailableInvalid;
    }
    return DependencyStatus::UnavailableOther;
}

void EventAnalyticsSdk::FixDependenciesAsync(std::function<void()> done) {
    Invoke("FixDependencies", CHECK_SECONDS, [this, done = std::move(done)] {
        // Only a missing dependency can be repaired; a broken one stays invalid. The callback runs
        // either way.
        if (Settings().analyticsDependencies == DependencyOutcome::Missing) _fixed = true;
        if (done) done();
    });
}

void EventAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    FixDependenciesAsync([this, done = std::move(done)] {
        if (done) done(CheckDependencies());
    });
}

void EventAnalyticsSdk::LogEvent(const std::string& name) {
    if (!_collecting) {
        engine::Log::Info("[EventAnalyticsSdk] collection is off; " + name + " dropped");
        return;
    }
    if (CheckDependencies() != DependencyStatus::Available) {
        engine::Log::Info("[EventAnalyticsSdk] dependencies unavailable; " + name + " dropped");
        return;
    }
    Events().Named(EventLog::EVENT_ANALYTICS, name, Now());
}

} // namespace sdk
